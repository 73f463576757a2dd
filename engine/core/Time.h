#pragma once
// Static access to the current engine's clock for game code (see Clock.h for what each value means).
// Without a current engine every query reads 0 (the time scale 1, the frame rate −1) and setters do nothing.

#include <cstdint>

namespace varunel {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    // The backend's real clock now (not frozen at the frame start, unlike unscaledTime).
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    // 0 freezes game time (and game-time waits and tweens); real-time waits keep running.
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace varunel
