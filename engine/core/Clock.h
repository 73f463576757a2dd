#pragma once
// The time of one engine. At the start of every frame the engine hands it the real time that passed;
// everything else reads it (`Time` is the static facade over the current engine's clock).
//   unscaledDeltaTime = the real frame time;
//   deltaTime         = min(real frame time, maximumDeltaTime) × timeScale;
//   time              = the sum of deltaTime (game time: stands still while timeScale is 0);
//   unscaledTime      = the sum of the real frame times (real time at the start of this frame).
// All values are those of the current frame: they change only when the next frame begins.

#include <cstdint>

namespace varunel {

class Clock {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return static_cast<float>(gameTime_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    // Frames begun so far: 0 before the first frame, n during the n-th.
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame's deltaTime; negative values are refused with a warning.
    void SetTimeScale(float scale);
    // Frames per second the frame loop paces itself to; −1 (the initial value) means as fast as the
    // backend presents (vsync). The headless backend never waits.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Double-precision sums, for waits that compare against a target time without float drift.
    double gameTimeExact() const { return gameTime_; }
    double unscaledTimeExact() const { return unscaledTime_; }

    // Begins a frame in which `realSeconds` of real time passed since the previous one (negative: 0).
    void BeginFrame(double realSeconds);

private:
    double gameTime_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = -1;
    std::int64_t frameCount_ = 0;
};

}  // namespace varunel
