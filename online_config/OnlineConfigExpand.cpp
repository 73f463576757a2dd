/*
 * Turns downloaded image bytes into a sprite. SVG data is rasterized and other data goes to the
 * image decoder, then both results pass the same check before the sprite is made.
 */
#include "online_config/OnlineConfigExpand.h"

#include "engine/base/Log.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace varunel::onlineconfig::Expand {

std::shared_ptr<Sprite> GetSpriteFromBytes(std::span<const std::uint8_t> bytes, std::string_view source) {
    const std::span<const std::byte> raw(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
    std::shared_ptr<Texture> texture;
    if (IsSvg(raw)) texture = RasterizeSvg(raw, {0, 0}, source);
    else texture = DecodeImage(raw, source);  // logs why when it cannot
    // A null texture adds no message here, since DecodeImage has already logged its reason; only a
    // texture without pixels is reported.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        if (texture) Log::Error("Image " + std::string(source) + " has no pixels");
        return nullptr;
    }
    // The rectangle is in pixels: a 64 by 32 texture gives {0, 0, 64, 32}.
    return Sprite::FromTexture(texture, Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                               std::string(source));
}

}  // namespace varunel::onlineconfig::Expand
