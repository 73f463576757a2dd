/*
 * Gives optional platform functions a harmless default: most report through Unsupported and return
 * false or nothing, while frame pacing and text entry do nothing silently.
 */
#include "engine/core/Backend.h"

#include "engine/base/Log.h"

namespace varunel {

Backend::~Backend() = default;

void Backend::Unsupported(std::string_view what) {
    // Texts are the keys, so callers using the same wording share one warning per backend. The
    // set's transparent comparator allows this lookup without building a string.
    if (reported_.find(what) != reported_.end()) return;
    reported_.emplace(what);
    Log::Warning(std::string(name()) + " cannot " + std::string(what));
}

bool Backend::AdvanceClock(double) {
    Unsupported("move its clock by hand");
    return false;
}

void Backend::WaitForNextFrame(double, int) {}

void Backend::SetResolution(int, int, bool) { Unsupported("change the screen resolution"); }

void Backend::SetClipboardText(std::string_view) { Unsupported("write the clipboard"); }

std::string Backend::clipboardText() {
    Unsupported("read the clipboard");
    return {};
}

bool Backend::OpenUrl(std::string_view) {
    Unsupported("open addresses");
    return false;
}

bool Backend::CaptureScreenshot(const std::string&) {
    Unsupported("capture the screen");
    return false;
}

void Backend::SetTextInputActive(bool /*active*/, Rect /*area*/) {}

}  // namespace varunel
