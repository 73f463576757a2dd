#pragma once
// The online configuration's own helpers: dotted version texts (VersionText.h) and icons from downloaded bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "online_config/data/VersionText.h"

namespace varunel {
class Sprite;
}

namespace varunel::onlineconfig::Expand {

// A sprite covering the whole image decoded from an image file's bytes (PNG, JPEG, SVG, ... through the
// engine's image decoder), pivot at its lower-left corner. Null, with one error line naming `source`, when
// the bytes do not decode.
std::shared_ptr<Sprite> GetSpriteFromBytes(std::span<const std::uint8_t> bytes, std::string_view source = "downloaded icon");

}  // namespace varunel::onlineconfig::Expand
