/*
 * Scales or replaces channels as floats without clamping; only SetColor reduces them to bytes, on
 * the way to SetColorRGB.
 */
#include "services/ExpandColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "services/ExpandText.h"

namespace varunel::Expand {
namespace {

std::uint8_t ChannelByte(float channel) {
    // std::clamp would pass NaN through, so it becomes 0 first. A channel of 0.5 gives 127.5,
    // rounded to 128.
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

Color AddLight(Color color, float value) {
    const float factor = std::pow(2.0f, value);
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

Color SetColorAlpha(Color color, float a) { return {color.r, color.g, color.b, a}; }

std::string SetColor(std::string_view text, Color color) {
    return SetColorRGB(text, ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

}  // namespace varunel::Expand
