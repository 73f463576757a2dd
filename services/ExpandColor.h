#pragma once
// Colour helpers; channels are floats in 0..1.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace varunel::Expand {

// All four channels times 2 to the power `value`.
Color AddLight(Color color, float value);
Color SetColorAlpha(Color color, float a);
// `text` inside setColorFormat with the colour's red, green and blue (each rounded to 0..255); alpha dropped.
std::string SetColor(std::string_view text, Color color);

}  // namespace varunel::Expand
