/*
 * Runs each share as an engine task guarded by isProcessing. ShareNative turns a call away while
 * the flag is set, and TakeScreenshot sets it, calls the sheet and waits before the flag clears.
 */
#include "platform/share/NativeShareAndroid.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/tasks/Waits.h"

namespace varunel {

NativeShareAndroid& NativeShareAndroid::instance() {
    if (!_nativeShareAndroid) _nativeShareAndroid = std::make_unique<NativeShareAndroid>();
    return *_nativeShareAndroid;
}

void NativeShareAndroid::ShareNative(const std::string& msg, const std::string& msgTitle) {
    if (isProcessing) return;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("NativeShareAndroid: no engine is running to share with");
        return;
    }
    engine->RunTask(TakeScreenshot(msg, msgTitle), "NativeShareAndroid.share");
}

// The strings are taken by value so the task owns them after the caller's references are gone.
Task<> NativeShareAndroid::TakeScreenshot(std::string msg, std::string msgTitle) {
    isProcessing = true;
    // Cleared however the task ends: after its wait, or stopped with the engine.
    struct ClearWhenDone {
        bool& flag;
        // Lives in the coroutine frame, so destroying the frame clears the flag even if the wait
        // never finishes.
        ~ClearWhenDone() { flag = false; }
    } clear{isProcessing};
    if (sheet_) sheet_->Share(msg, msgTitle);
    co_await WaitSeconds(0.5);
}

}  // namespace varunel
