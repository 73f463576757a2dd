#include "services/ExpandNumber.h"

#include <cmath>
#include <limits>

namespace varunel::Expand {
namespace {

// float -> int conversion that cannot overflow: out-of-range values saturate, NaN gives 0.
int SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

int Round(float value) {
    // The sums are made in float, as the rule is stated for floats: Round(0.49999997f) is 1.
    const float shifted = value > 0 ? value + 0.5f : value - 0.5f;
    return SaturatingInt(std::trunc(shifted));
}

int GetFloor(float value) { return SaturatingInt(std::floor(value)); }

int GetCeil(float value) { return SaturatingInt(std::ceil(value)); }

float GetAbs(float value) { return std::fabs(value); }

float GetAbs(int value) { return std::fabs(static_cast<float>(value)); }

bool IsInt(float value) { return std::fabs(value - std::trunc(value)) < 0.00001f; }

bool IsSameSymbol(float a, float b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

bool IsSameSymbol(int a, int b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

float GetValueInRange(std::span<const float> arr, int index) {
    if (arr.empty()) return 0;
    const int last = static_cast<int>(arr.size()) - 1;
    return arr[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

bool Incloud(std::int32_t layerMask, int layer) {
    const auto bit = static_cast<std::uint32_t>(layer) & 31u;  // the shift count is taken mod 32
    return (static_cast<std::uint32_t>(layerMask) >> bit & 1u) != 0;
}

}  // namespace varunel::Expand
