#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/SvgText.h"
#include "engine/render/Texture.h"

namespace varunel {

namespace {

SDL_RWops* ReadFrom(std::span<const std::byte> bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

std::span<const std::byte> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

}  // namespace

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        Log::Error(std::string("Cannot convert an image to RGBA: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::byte> bytes, std::string_view source) {
    if (bytes.empty()) {
        Log::Error("Image " + std::string(source) + " is empty");
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load_RW(ReadFrom(bytes), 1);
    if (surface == nullptr) {
        Log::Error("Image " + std::string(source) + " cannot be decoded: " + IMG_GetError());
        return nullptr;
    }
    auto texture = TextureFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

bool IsSvg(std::span<const std::byte> bytes) {
    if (bytes.empty()) return false;
    SDL_RWops* rw = ReadFrom(bytes);
    const bool svg = IMG_isSVG(rw) != 0;
    SDL_RWclose(rw);
    return svg;
}

std::shared_ptr<Texture> RasterizeSvg(std::span<const std::byte> bytes, Vector2Int pixelSize, std::string_view source) {
    if (bytes.empty()) {
        Log::Error("SVG image " + std::string(source) + " is empty");
        return nullptr;
    }
    // SDL_image leaks a little on documents it cannot parse; a cut-off file, the usual way one goes bad,
    // is caught here first with a clearer message.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const bool selfClosed = last != std::string_view::npos && last >= 1 && text.substr(last - 1, 2) == "/>";
    if (text.find("</svg") == std::string_view::npos && !selfClosed) {
        Log::Error("SVG image " + std::string(source) + " is not a complete document (no closing </svg>)");
        return nullptr;
    }
    SDL_RWops* rw = ReadFrom(bytes);
    SDL_Surface* surface = (pixelSize.x <= 0 && pixelSize.y <= 0)
                               ? IMG_LoadSVG_RW(rw)
                               : IMG_LoadSizedSVG_RW(rw, std::max(pixelSize.x, 0), std::max(pixelSize.y, 0));
    SDL_RWclose(rw);
    if (surface == nullptr) {
        Log::Error("SVG image " + std::string(source) + " cannot be rendered: " + IMG_GetError());
        return nullptr;
    }
    PaintSvgLabels(*surface, text);  // the rasteriser skips <text>
    auto texture = TextureFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file) {
    std::string error;
    const auto bytes = ReadWholeFile(file, &error);
    if (!bytes) {
        Log::Error("Image " + file.string() + " cannot be read" + (error.empty() ? ": no such file" : ": " + error));
        return nullptr;
    }
    if (IsSvg(AsBytes(*bytes))) return RasterizeSvg(AsBytes(*bytes), {0, 0}, file.string());
    return DecodeImage(AsBytes(*bytes), file.string());
}

bool SaveTexturePng(const Texture& texture, const std::filesystem::path& file) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        Log::Error("Cannot write an empty image to " + file.string());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.pixels().data()),
                                                              texture.width(), texture.height(), 32,
                                                              texture.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot wrap an image for writing: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Error("Cannot write PNG " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace varunel
