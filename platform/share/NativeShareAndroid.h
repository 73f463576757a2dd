#pragma once
// Shares a text through the platform's share sheet. A busy flag, set from the start of a share until 0.5 s
// of game time after the sheet was started, keeps a second tap from opening a second sheet (while game time
// stands still the flag stays set). The share runs as a task of the app, so a scene reload in those 0.5 s
// cannot leave the flag set for good.

#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "platform/share/ShareSheet.h"

namespace varunel {

class NativeShareAndroid {
public:
    // The one instance, made on first use.
    static NativeShareAndroid& instance();

    bool isProcessing = false;

    // Ignored while a share is processing; otherwise runs the share task.
    void ShareNative(const std::string& msg, const std::string& msgTitle);
    // The share task for `msg` with the chooser title `msgTitle`.
    [[nodiscard]] Task<> TakeScreenshot(std::string msg, std::string msgTitle);

    // The sheet shares go to (the build's by default; tests record).
    void SetShareSheet(std::unique_ptr<ShareSheet> sheet) { sheet_ = std::move(sheet); }

private:
    static inline std::unique_ptr<NativeShareAndroid> _nativeShareAndroid;
    std::unique_ptr<ShareSheet> sheet_ = MakeShareSheet();
};

}  // namespace varunel
