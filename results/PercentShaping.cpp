#include "results/PercentShaping.h"

#include "results/ScoreToRank.h"
#include "services/ExpandRandom.h"

namespace varunel::PercentShaping {

float GetHeightcore(float result) {
    const double x = result;
    const double oneMinusX = static_cast<float>(1.0f - result);
    const double xMinusOne = static_cast<float>(result - 1.0f);
    return static_cast<float>(x * x * oneMinusX + (1.0 - xMinusOne * xMinusOne) * x);
}

float GetLowScore(float result) {
    const double x = result;
    const double oneMinusX = static_cast<float>(1.0f - result);
    const double xMinusOne = static_cast<float>(result - 1.0f);
    return static_cast<float>(x * x * x + (1.0 - xMinusOne * xMinusOne) * oneMinusX);
}

float Shape(float raw) {
    if (raw > 0.5f) {
        const float a = GetHeightcore(raw);
        return (a + GetHeightcore(a)) * 0.5f;
    }
    return GetLowScore(raw);
}

float CappedPercent() {
    // The value comes from sources started from 100, as it always has; the game's own sources and the
    // shared generator are put back afterwards, so the draws of the rest of the run stay unpredictable.
    const RandomState trueSource = Expand::trueRandomState;
    const RandomState staticSource = Expand::staticRandomState;
    const RandomState shared = RandomGenerator::Shared().State();
    Expand::SetRandomSeed2TrueRandom(100);
    Expand::SetRandomSeed(100);
    const float value = 0.97f + Expand::GetRandom(0.0f, 0.02f, true);
    Expand::trueRandomState = trueSource;
    Expand::staticRandomState = staticSource;
    RandomGenerator::Shared().SetState(shared);
    return value;
}

float Shaped(float raw) {
    const float p = Shape(raw);
    if (static_cast<double>(p) > 0.97) return CappedPercent();
    return p;
}

float GetPercent(const std::string& levelName, int score) { return Shaped(ScoreToRank::GetPercent(levelName, score)); }

}  // namespace varunel::PercentShaping
