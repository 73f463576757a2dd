#include "engine/render/Sprite.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Texture.h"

namespace varunel {

namespace {

// Sizes of one SVG sprite kept at once; a sprite drawn in a few places at a few sizes stays cached.
constexpr std::size_t kSvgSizesKept = 4;
// Beyond this an SVG is not rasterised (a runaway scale would otherwise allocate gigabytes).
constexpr int kMaxSvgPixels = 8192;

// A number attribute of the root <svg> element in plain units or px ("540", "540px"); nothing otherwise
// (percentages and other units are left to the renderer to interpret).
std::optional<float> SvgLength(std::string_view tag, std::string_view attribute) {
    for (std::size_t at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t i = at + attribute.size();
        if (!wordStart || i + 1 >= tag.size() || tag[i] != '=' || (tag[i + 1] != '"' && tag[i + 1] != '\'')) continue;
        const char quote = tag[i + 1];
        const std::size_t end = tag.find(quote, i + 2);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(i + 2, end - i - 2);
        if (value.ends_with("px")) value.remove_suffix(2);
        float number = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (ec != std::errc() || ptr != value.data() + value.size() || !(number > 0)) return std::nullopt;
        return number;
    }
    return std::nullopt;
}

// The width and height the root element declares, when both are plain lengths.
std::optional<Vector2> DeclaredSvgSize(std::span<const std::byte> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t start = text.find("<svg");
    while (start != std::string_view::npos && start + 4 < text.size() && text[start + 4] != ' ' &&
           text[start + 4] != '\n' && text[start + 4] != '\t' && text[start + 4] != '\r')
        start = text.find("<svg", start + 4);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(start, end - start);
    const auto w = SvgLength(tag, "width");
    const auto h = SvgLength(tag, "height");
    if (!w || !h) return std::nullopt;
    return Vector2{*w, *h};
}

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
    sprite->rasterizations_ = std::make_shared<std::atomic<int>>(0);
    if (const std::optional<Vector2> declared = DeclaredSvgSize(bytes)) {
        // The size is written on the document: nothing is rendered until the picture is drawn (a scene
        // names many pictures it does not show at once). A cut-off document is refused now; one that is
        // whole but cannot be rendered logs when first drawn.
        if (const std::string problem = SvgDocumentProblem(bytes); !problem.empty()) {
            Log::Error("SVG image " + sprite->name_ + " " + problem);
            return sprite;
        }
        sprite->nativeSize_ = *declared;
        sprite->svgBytes_ = std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
        sprite->svgKey_ = RasterCache::DocumentKey(bytes);
        sprite->valid_ = true;
        return sprite;
    }
    // Rendering once at the document's own size both checks it and gives the native size.
    auto native = RasterizeSvg(bytes, {0, 0}, sprite->name_);
    if (!native) return sprite;
    ++*sprite->rasterizations_;
    sprite->nativeSize_ = {static_cast<float>(native->width()), static_cast<float>(native->height())};
    sprite->svgBytes_ = std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
    sprite->svgKey_ = RasterCache::DocumentKey(bytes);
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

Sprite::Drawable Sprite::CachedTextureForSize(Vector2Int pixelSize) {
    if (!valid_) return {};
    if (!svg_) return TextureForSize(pixelSize);
    pixelSize.x = std::clamp(pixelSize.x, 1, kMaxSvgPixels);
    pixelSize.y = std::clamp(pixelSize.y, 1, kMaxSvgPixels);
    for (const SizedTexture& sized : svgSizes_)
        if (sized.size == pixelSize) return {sized.texture, {0, 0, 1, 1}};
    return {};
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
    auto make = [bytes = svgBytes_, key = svgKey_, pixelSize, name = name_, count = rasterizations_] {
        // Labels are painted with whatever font this run has, so pictures with text are not kept.
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        const bool keep = text.find("<text") == std::string_view::npos;
        if (keep) {
            if (auto cached = RasterCache::Find(key, pixelSize)) return std::move(*cached);
        }
        ++*count;
        std::vector<std::uint8_t> pixels = RasterizeSvgPixels(*bytes, pixelSize, name);
        if (keep && !pixels.empty()) RasterCache::Store(key, pixelSize, pixels);
        return pixels;
    };
    auto rendered = Texture::Deferred(pixelSize.x, pixelSize.y, std::move(make));
    svgSizes_.push_front({pixelSize, std::move(rendered)});
    while (svgSizes_.size() > kSvgSizesKept) svgSizes_.pop_back();
    return {svgSizes_.front().texture, {0, 0, 1, 1}};
}

}  // namespace varunel
