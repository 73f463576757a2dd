/*
 * Advances scaled and unscaled time together, once per frame.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace varunel {

void Clock::SetTimeScale(float scale) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0)) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused: it must be 0 or more");
        return;
    }
    timeScale_ = scale;
}

void Clock::BeginFrame(double realSeconds) {
    const double real = std::max(0.0, realSeconds);
    // At scale 0.5, a 1 s frame adds about 0.167 s of game time but 1 s unscaled.
    const double scaled = std::min(real, static_cast<double>(maximumDeltaTime)) * timeScale_;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(real);
    deltaTime_ = static_cast<float>(scaled);
    unscaledTime_ += real;
    gameTime_ += scaled;
}

}  // namespace varunel
