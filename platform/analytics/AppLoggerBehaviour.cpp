/*
 * Turns the engine's pause and quit signals into session calls on AppLogger. An Awake while not
 * paused opens a session, a pause closes it and the resume opens the next; an Awake while paused
 * leaves the opening to that resume.
 */
#include "platform/analytics/AppLoggerBehaviour.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/analytics/AppLogger.h"

namespace varunel::Korvane {

void AppLoggerBehaviour::Awake() {
    if (!_pauseStatus) AppLogger::onStart();
    if (Engine* engine = gameObject().world().engine()) {
        AppLifecycle& lifecycle = AppLifecycle::Of(*engine);
        pause_ = lifecycle.pauseChanged += [this](bool paused) { OnApplicationPause(paused); };
        quit_ = lifecycle.quitting += [this] { OnApplicationQuit(); };
    }
}

void AppLoggerBehaviour::Start() { gameObject().SetPersistent(true); }

void AppLoggerBehaviour::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        AppLogger::onEnd();
        _pauseStatus = true;
        return;
    }
    // Without this check a pauseChanged(false) that follows no pause would report a second onStart
    // for a session already open.
    if (_pauseStatus) AppLogger::onStart();
    _pauseStatus = false;
}

void AppLoggerBehaviour::OnApplicationQuit() { AppLogger::onExit(); }

}  // namespace varunel::Korvane
