/*
 * Forwards each static query and setter to the clock of whichever engine is current at that
 * moment. Nothing is cached here, so a change of the current engine takes effect at the next call.
 */
#include "engine/core/Time.h"

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"

namespace varunel {
namespace {

const Clock* CurrentClock() {
    Engine* engine = Engine::Current();
    // Points into the engine, so callers look it up afresh for each call instead of keeping it.
    return engine != nullptr ? &engine->clock() : nullptr;
}

}  // namespace

float Time::deltaTime() { return CurrentClock() ? CurrentClock()->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return CurrentClock() ? CurrentClock()->unscaledDeltaTime() : 0.0f; }
float Time::time() { return CurrentClock() ? CurrentClock()->time() : 0.0f; }
float Time::unscaledTime() { return CurrentClock() ? CurrentClock()->unscaledTime() : 0.0f; }
std::int64_t Time::frameCount() { return CurrentClock() ? CurrentClock()->frameCount() : 0; }
float Time::timeScale() { return CurrentClock() ? CurrentClock()->timeScale() : 1.0f; }
int Time::targetFrameRate() { return CurrentClock() ? CurrentClock()->targetFrameRate() : -1; }

float Time::realtimeSinceStartup() {
    Engine* engine = Engine::Current();
    // The subtraction comes before the cast to float, so a large clock origin cancels out first:
    // 5000.25 − 5000.0 gives 0.25.
    return engine != nullptr ? static_cast<float>(engine->backend().Now() - engine->startClock()) : 0.0f;
}

void Time::SetTimeScale(float scale) {
    if (Engine* engine = Engine::Current()) engine->clock().SetTimeScale(scale);
}

void Time::SetTargetFrameRate(int fps) {
    if (Engine* engine = Engine::Current()) engine->clock().SetTargetFrameRate(fps);
}

}  // namespace varunel
