#pragma once
// The analytics session on the persistent object AppLogger::init makes: its creation starts a session,
// each time the app goes to the background the session ends and a new one starts when it is back, and
// quitting reports the exit. It marks its object to survive scene reloads on its first frame.

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"

namespace varunel::Korvane {

class AppLoggerBehaviour : public Behaviour {
public:
    static inline bool _pauseStatus = false;  // the last pause state the platform reported

    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();

protected:
    void Awake() override;
    void Start() override;

private:
    Subscription pause_;
    Subscription quit_;
};

}  // namespace varunel::Korvane
