#pragma once
// Turning image files into Textures with SDL2_image: PNG, JPEG and the other raster formats it reads, and
// SVG rasterised at a requested pixel size. Failures log one error naming `source` (the file or the label a
// caller gives bytes) and return null.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace varunel {

class Texture;

// Decodes a raster image from memory.
std::shared_ptr<Texture> DecodeImage(std::span<const std::byte> bytes, std::string_view source);
// Reads and decodes a file (SVG files are rasterised at their own size).
std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file);

// True when the bytes look like an SVG document (SDL2_image's test).
bool IsSvg(std::span<const std::byte> bytes);
// What makes an SVG document unrenderable that shows without rendering it ("is empty", a cut-off file), as
// words to follow its name; empty when nothing shows.
std::string SvgDocumentProblem(std::span<const std::byte> bytes);
// Rasterises an SVG document at `pixelSize`; a zero width or height keeps the document's proportions.
// A zero-by-zero size renders at the document's own size.
std::shared_ptr<Texture> RasterizeSvg(std::span<const std::byte> bytes, Vector2Int pixelSize, std::string_view source);
// The same as RGBA rows of exactly `pixelSize` (both sides above zero), for a deferred texture; empty after a
// logged failure. Safe on any thread.
std::vector<std::uint8_t> RasterizeSvgPixels(std::span<const std::byte> bytes, Vector2Int pixelSize,
                                             std::string_view source);
// SVG renders so far in this process, of any size (a headless run makes none).
int SvgRasterizationCount();

// Copies any SDL surface into a new RGBA texture; null for a null surface (the surface is not freed).
std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface);
// Writes a texture as a PNG file; false (with an error line) when it cannot.
bool SaveTexturePng(const Texture& texture, const std::filesystem::path& file);

}  // namespace varunel
