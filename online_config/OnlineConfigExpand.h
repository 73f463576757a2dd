#pragma once
// The online configuration's own helpers: dotted version texts and icons from downloaded bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varunel {
class Sprite;
}

namespace varunel::onlineconfig::Expand {

// "1.2.3" → 1002003 (a × 1000000 + b × 1000 + c from the first three parts; later parts are ignored).
// Nothing, with one error line naming the text, when it has fewer than three parts, a part that is not a
// plain decimal number, a minor or patch part above 999, or a result beyond the int range.
std::optional<int> StringToNumberVersion(std::string_view version);
// 1002003 → "1.2.3".
std::string NumberToStringVersion(int version);

// A sprite covering the whole image decoded from an image file's bytes (PNG, JPEG, SVG, ... through the
// engine's image decoder), pivot at its lower-left corner. Null, with one error line naming `source`, when
// the bytes do not decode.
std::shared_ptr<Sprite> GetSpriteFromBytes(std::span<const std::uint8_t> bytes, std::string_view source = "downloaded icon");

}  // namespace varunel::onlineconfig::Expand
