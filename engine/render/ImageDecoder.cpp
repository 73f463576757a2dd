/*
 * Converts encoded images to tightly packed RGBA pixels, and textures to PNG files, with SDL
 * surfaces as the step between. LoadImageFile looks at the content to choose between the SVG path
 * through RenderSvg and the raster path through DecodeImage. CopyPixels is where both paths end,
 * and it removes SDL's row padding and pixel format. TextureFromSurface leaves its surface to the
 * caller, so the functions that load one also free it. The only state shared between calls is the
 * atomic count of SVG renders.
 */
#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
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

// The stream reads straight from `bytes` without copying, so they must outlive it. SDL refuses a
// stream of zero length, which is why the callers turn empty input away first.
SDL_RWops* ReadFrom(std::span<const std::byte> bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// A view only: it is valid as long as `s` lives and is not changed.
std::span<const std::byte> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

// Just a tally that no other data depends on, so relaxed ordering is enough.
std::atomic<int> svgRenders{0};

// Copies the rows of `surface` into `width` x `height` RGBA pixels (what lies outside stays transparent).
// Surfaces already in that layout, as SDL_image's SVG renders are, are copied without a conversion.
bool CopyPixels(SDL_Surface* surface, int width, int height, std::vector<std::uint8_t>& pixels) {
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        Log::Error(std::string("Cannot convert an image to RGBA: ") + SDL_GetError());
        return false;
    }
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const int rows = std::min(height, rgba->h);
    // The two images may differ in size, so only the shared part of each row is copied. A 3 x 2
    // surface put into 4 x 4 pixels copies 12 bytes for each of two rows, to offsets 0 and 16; the
    // source steps by its own pitch.
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(width, rgba->w)) * 4;
    // SDL requires the lock before the pixels of some surfaces, such as RLE-encoded ones, may be
    // read.
    SDL_LockSurface(rgba);
    for (int y = 0; y < rows; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    // Only a converted copy belongs to this function; the surface passed in stays with the caller.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return true;
}

// Renders an SVG document into a new surface (null after a logged failure); see RasterizeSvg.
SDL_Surface* RenderSvg(std::span<const std::byte> bytes, Vector2Int pixelSize, std::string_view source) {
    // Checked before the counter is raised, so a refused document does not count as a render,
    // while one that fails in SDL_image does.
    if (const std::string problem = SvgDocumentProblem(bytes); !problem.empty()) {
        Log::Error("SVG image " + std::string(source) + " " + problem);
        return nullptr;
    }
    svgRenders.fetch_add(1, std::memory_order_relaxed);
    SDL_RWops* rw = ReadFrom(bytes);
    // Negative sides are raised to 0, which SDL_image takes as "work this side out from the
    // other".
    SDL_Surface* surface = (pixelSize.x <= 0 && pixelSize.y <= 0)
                               ? IMG_LoadSVG_RW(rw)
                               : IMG_LoadSizedSVG_RW(rw, std::max(pixelSize.x, 0), std::max(pixelSize.y, 0));
    // The SVG loaders leave the stream open, unlike the IMG_Load_RW call in DecodeImage, which is
    // told to close its own.
    SDL_RWclose(rw);
    if (surface == nullptr) {
        Log::Error("SVG image " + std::string(source) + " cannot be rendered: " + IMG_GetError());
        return nullptr;
    }
    PaintSvgLabels(*surface, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});  // the rasteriser skips <text>
    return surface;
}

}  // namespace

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    std::vector<std::uint8_t> pixels;
    if (!CopyPixels(surface, surface->w, surface->h, pixels)) return nullptr;
    return std::make_shared<Texture>(surface->w, surface->h, std::move(pixels));
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::byte> bytes, std::string_view source) {
    if (bytes.empty()) {
        Log::Error("Image " + std::string(source) + " is empty");
        return nullptr;
    }
    // The 1 hands the stream to SDL_image, which closes it on failure too.
    SDL_Surface* surface = IMG_Load_RW(ReadFrom(bytes), 1);
    if (surface == nullptr) {
        Log::Error("Image " + std::string(source) + " cannot be decoded: " + IMG_GetError());
        return nullptr;
    }
    auto texture = TextureFromSurface(surface);
    // The texture holds its own copy of the pixels by now, so the surface can go whether or not
    // the copy worked.
    SDL_FreeSurface(surface);
    return texture;
}

std::string SvgDocumentProblem(std::span<const std::byte> bytes) {
    if (bytes.empty()) return "is empty";
    // SDL_image leaks a little on documents it cannot parse; a cut-off file, the usual way one goes bad,
    // is caught here first with a clearer message.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    // Looks at the last two characters that are not white space. In "<svg/>" followed by a
    // newline, `last` is 5 and the two characters from 4 on are "/>". The test on `last` keeps the
    // subtraction from wrapping for a text of one character.
    const bool selfClosed = last != std::string_view::npos && last >= 1 && text.substr(last - 1, 2) == "/>";
    // A closing tag anywhere in the text is accepted; whether the document is well formed is left
    // for the renderer to find out.
    if (text.find("</svg") == std::string_view::npos && !selfClosed) return "is not a complete document (no closing </svg>)";
    return {};
}

bool IsSvg(std::span<const std::byte> bytes) {
    if (bytes.empty()) return false;
    SDL_RWops* rw = ReadFrom(bytes);
    const bool svg = IMG_isSVG(rw) != 0;
    SDL_RWclose(rw);
    return svg;
}

std::shared_ptr<Texture> RasterizeSvg(std::span<const std::byte> bytes, Vector2Int pixelSize, std::string_view source) {
    SDL_Surface* surface = RenderSvg(bytes, pixelSize, source);
    // A failed render needs no branch here: a null surface gives a null texture, and RenderSvg has
    // already logged why.
    auto texture = TextureFromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return texture;
}

std::vector<std::uint8_t> RasterizeSvgPixels(std::span<const std::byte> bytes, Vector2Int pixelSize,
                                             std::string_view source) {
    std::vector<std::uint8_t> pixels;
    // Both sides are needed to know the size of the result; otherwise it is empty and nothing is
    // logged.
    if (pixelSize.x <= 0 || pixelSize.y <= 0) return pixels;
    SDL_Surface* surface = RenderSvg(bytes, pixelSize, source);
    if (surface == nullptr) return pixels;
    // A document twice as wide as it is high, asked for at 64 x 64, can come back as 64 x 32 and
    // is then stretched to twice its height.
    if (surface->w != pixelSize.x || surface->h != pixelSize.y) {
        // SDL_image keeps the document's proportions; a picture drawn in other proportions is stretched to
        // fill what it is drawn on, as a texture of the document's shape would be.
        SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, pixelSize.x, pixelSize.y, 32, SDL_PIXELFORMAT_RGBA32);
        // SDL's soft stretch needs both surfaces in one 32-bit format. Each step runs only if the
        // one before it succeeded, so a single `ok` covers all three.
        SDL_Surface* source32 = stretched != nullptr ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        const bool ok = source32 != nullptr && SDL_SoftStretchLinear(source32, nullptr, stretched, nullptr) == 0;
        if (source32 != nullptr) SDL_FreeSurface(source32);
        // The unstretched surface is finished with on both outcomes, which leaves only `stretched`
        // to free or to hand on.
        SDL_FreeSurface(surface);
        if (!ok) {
            Log::Error("SVG image " + std::string(source) + " cannot be stretched to " + std::to_string(pixelSize.x) +
                       " x " + std::to_string(pixelSize.y) + ": " + SDL_GetError());
            if (stretched != nullptr) SDL_FreeSurface(stretched);
            return pixels;
        }
        surface = stretched;
    }
    if (!CopyPixels(surface, pixelSize.x, pixelSize.y, pixels)) pixels.clear();
    SDL_FreeSurface(surface);
    return pixels;
}

int SvgRasterizationCount() { return svgRenders.load(std::memory_order_relaxed); }

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file) {
    std::string error;
    const auto bytes = ReadWholeFile(file, &error);
    if (!bytes) {
        Log::Error("Image " + file.string() + " cannot be read" + (error.empty() ? ": no such file" : ": " + error));
        return nullptr;
    }
    // The file's bytes decide, not its extension. The views borrow from `bytes`, which lives until
    // the decoding is done.
    if (IsSvg(AsBytes(*bytes))) return RasterizeSvg(AsBytes(*bytes), {0, 0}, file.string());
    return DecodeImage(AsBytes(*bytes), file.string());
}

bool SaveTexturePng(const Texture& texture, const std::filesystem::path& file) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        Log::Error("Cannot write an empty image to " + file.string());
        return false;
    }
    // Wraps the texture's pixels without copying them. The cast is there because SDL takes a
    // non-const pointer; saving only reads through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.pixels().data()),
                                                              texture.width(), texture.height(), 32,
                                                              texture.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot wrap an image for writing: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Error("Cannot write PNG " + file.string() + ": " + IMG_GetError());
    // Frees the wrapper alone; the pixels still belong to the texture.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace varunel
