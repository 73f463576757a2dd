#pragma once
// Rounding and small number tests.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace varunel::Expand {

// Halves away from zero: 2.5 -> 3, -2.5 -> -3, 0 -> 0. Saturates at the int range.
int Round(float value);
int GetFloor(float value);
int GetCeil(float value);
float GetAbs(float value);
float GetAbs(int value);
// Within 0.00001 of its truncation.
bool IsInt(float value);
// Both above zero or both below; a zero makes it false.
bool IsSameSymbol(float a, float b);
bool IsSameSymbol(int a, int b);
// The element at `index` clamped into the array (which must not be empty; an empty one gives 0).
float GetValueInRange(std::span<const float> arr, int index);
// Whether bit (layer mod 32) of the layer mask is set.
bool Incloud(std::int32_t layerMask, int layer);

template <class T>
bool Contains(std::span<const T> arr, const T& obj) {
    return std::find(arr.begin(), arr.end(), obj) != arr.end();
}
template <class T>
bool Contains(const std::vector<T>& arr, const T& obj) {
    return Contains(std::span<const T>(arr), obj);
}

}  // namespace varunel::Expand
