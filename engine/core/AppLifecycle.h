#pragma once
// The application's own lifecycle as the platform reports it: going to the background and coming back
// (the window losing and regaining the focus, being minimised and restored, a phone app being switched
// away from), and quitting. Listeners (the analytics session) subscribe to the callbacks; the window
// backend reports pause changes while it polls events, and the app reports the quit once, at its end.

#include "engine/base/Callback.h"
#include "engine/core/Engine.h"

namespace varunel {

class AppLifecycle final : public EngineSystem {
public:
    explicit AppLifecycle(Engine& engine);
    static AppLifecycle& Of(Engine& engine) { return engine.GetSystem<AppLifecycle>(); }

    // Invoked with true when the app goes to the background and false when it is back; only on a change.
    Callback<bool> pauseChanged;
    // Invoked once, when the app is about to end.
    Callback<> quitting;

    void SetPaused(bool paused);
    void NotifyQuit();

    bool paused() const { return paused_; }
    bool quitNotified() const { return quitNotified_; }

private:
    bool paused_ = false;
    bool quitNotified_ = false;
};

}  // namespace varunel
