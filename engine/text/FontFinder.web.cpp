#include "engine/text/FontFinder.h"

#include <filesystem>

#include "engine/io/Paths.h"

namespace varunel {

// The browser has no font database: the web build packs its fonts (cut down to the characters the game
// uses) into fonts/ of the packed file system.
namespace {

std::optional<FontFace> PackedFont(const char* name) {
    const std::filesystem::path path = std::filesystem::path("/fonts") / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return FontFace{path.string(), 0};
}

}  // namespace

std::optional<FontFace> FindCjkFont() { return PackedFont("cjk.ttf"); }

std::optional<FontFace> FindFallbackFont() { return PackedFont("fallback.ttf"); }

}  // namespace varunel
