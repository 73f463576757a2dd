#pragma once
// Reading numbers out of parsed JSON values. A null value counts as absent. "Integer" means a JSON integer
// that fits in 32 bits; a larger one is a "long". None of these log. ToDouble, which reads save time stamps,
// lives with the save format (save/SaveFormatHelpers.h).

#include <cstdint>

#include "engine/json/Json.h"

namespace varunel::Expand {

// Integer: its value; double: truncated toward zero (saturating at the int range); anything else: 0.
int ToInt(const Json& value);
// Long or integer: its value; double: truncated to 32 bits as ToInt does, then widened; anything else: 0.
std::int64_t TOLong(const Json& value);
// Integer or double: its value as float; anything else (a long included): 0.
float ToFloat(const Json& value);
// An array of at least 3 elements whose first is a double or an integer.
bool IsVector(const Json& value);

}  // namespace varunel::Expand
