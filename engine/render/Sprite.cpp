#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

namespace varunel {

namespace {

// Sizes of one SVG sprite kept at once; a sprite drawn in a few places at a few sizes stays cached.
constexpr std::size_t kSvgSizesKept = 4;
// Beyond this an SVG is not rasterised (a runaway scale would otherwise allocate gigabytes).
constexpr int kMaxSvgPixels = 8192;

}  // namespace

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    const Rect whole = texture ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                               : Rect{};
    return FromTexture(std::move(texture), whole, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Rect region, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = std::move(name);
    if (!texture) {
        Log::Error("Sprite " + sprite->name_ + " has no texture");
        return sprite;
    }
    sprite->texture_ = std::move(texture);
    sprite->region_ = region;
    sprite->nativeSize_ = {region.width, region.height};
    sprite->valid_ = region.width > 0 && region.height > 0;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromBytes(std::span<const std::byte> bytes, std::string name) {
    if (!IsSvg(bytes)) {
        auto texture = DecodeImage(bytes, name);
        if (!texture) {
            auto broken = std::make_shared<Sprite>();
            broken->name_ = std::move(name);
            return broken;
        }
        return FromTexture(std::move(texture), std::move(name));
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = std::move(name);
    sprite->svg_ = true;
    // Rendering once at the document's own size both checks it and gives the native size.
    auto native = RasterizeSvg(bytes, {0, 0}, sprite->name_);
    if (!native) return sprite;
    sprite->rasterizations_ = 1;
    sprite->nativeSize_ = {static_cast<float>(native->width()), static_cast<float>(native->height())};
    sprite->svgBytes_.assign(bytes.begin(), bytes.end());
    sprite->svgSizes_.push_front({native->size(), std::move(native)});
    sprite->valid_ = true;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file) {
    std::string error;
    const auto bytes = ReadWholeFile(file, &error);
    if (!bytes) {
        Log::Error("Image " + file.string() + " cannot be read" + (error.empty() ? ": no such file" : ": " + error));
        auto broken = std::make_shared<Sprite>();
        broken->name_ = file.string();
        return broken;
    }
    return FromBytes({reinterpret_cast<const std::byte*>(bytes->data()), bytes->size()}, file.string());
}

Sprite::Drawable Sprite::TextureForSize(Vector2Int pixelSize) {
    if (!valid_) return {};
    if (!svg_) {
        const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
        if (w <= 0 || h <= 0) return {};
        return {texture_, {region_.x / w, region_.y / h, region_.width / w, region_.height / h}};
    }
    pixelSize.x = std::clamp(pixelSize.x, 1, kMaxSvgPixels);
    pixelSize.y = std::clamp(pixelSize.y, 1, kMaxSvgPixels);
    for (auto it = svgSizes_.begin(); it != svgSizes_.end(); ++it) {
        if (it->size == pixelSize) {
            if (it != svgSizes_.begin()) svgSizes_.splice(svgSizes_.begin(), svgSizes_, it);
            return {svgSizes_.front().texture, {0, 0, 1, 1}};
        }
    }
    auto rendered = RasterizeSvg(svgBytes_, pixelSize, name_);
    ++rasterizations_;
    if (!rendered) {
        // Keep drawing the nearest size we have rather than nothing.
        if (!failedSizeLogged_) {
            failedSizeLogged_ = true;
            Log::Error("SVG image " + name_ + " could not be rendered at " + std::to_string(pixelSize.x) + " x " +
                       std::to_string(pixelSize.y));
        }
        return {svgSizes_.front().texture, {0, 0, 1, 1}};
    }
    svgSizes_.push_front({pixelSize, std::move(rendered)});
    while (svgSizes_.size() > kSvgSizesKept) svgSizes_.pop_back();
    return {svgSizes_.front().texture, {0, 0, 1, 1}};
}

}  // namespace varunel
