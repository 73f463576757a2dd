/*
 * Drives the engine from a clock and an event list held in memory: Step adds time first, then runs
 * one frame that sees it.
 */
#include "engine/core/HeadlessBackend.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace varunel {

void HeadlessBackend::Step(double seconds) {
    if (engine() == nullptr) {
        Log::Error("HeadlessBackend::Step: no engine uses this backend");
        return;
    }
    AdvanceClock(seconds);
    engine()->RunFrame();
}

bool HeadlessBackend::AdvanceClock(double seconds) {
    // Zero or negative steps leave the clock unchanged, so time cannot run backwards.
    if (seconds > 0) now_ += seconds;
    return true;
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& events) {
    for (InputEvent& e : pending_) events.push_back(std::move(e));
    pending_.clear();
}

bool HeadlessBackend::OpenUrl(std::string_view url) {
    openedUrls_.emplace_back(url);
    return true;
}

}  // namespace varunel
