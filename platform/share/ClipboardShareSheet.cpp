/*
 * Copies the text to the clipboard, then has the running GameHost show a tip. Without a host the
 * copy still happens; chooserTitle reaches only the log.
 */
#include "platform/share/ClipboardShareSheet.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "services/GameHost.h"

namespace varunel {

void ClipboardShareSheet::Share(const std::string& text, const std::string& chooserTitle) {
    Platform::SetClipboardText(text);
    Log::Info("share \"" + chooserTitle + "\": the text is on the clipboard");
    if (GameHost* host = GameHost::Current()) host->ShowTips(kCopiedTip);
}

std::unique_ptr<ShareSheet> MakeShareSheet() { return std::make_unique<ClipboardShareSheet>(); }

}  // namespace varunel
