// Renders an SVG file as a square PNG with the engine's rasteriser (the desktop icon is made this way at build time).
//   svg_png IN.svg SIZE OUT.png

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

int main(int argc, char** argv) {
    using namespace varunel;
    if (argc != 4) {
        std::fprintf(stderr, "usage: svg_png IN.svg SIZE OUT.png\n");
        return 2;
    }
    const std::string sizeText = argv[2];
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > 4096) {
        std::fprintf(stderr, "svg_png: SIZE must be a whole number of pixels from 1 to 4096, got \"%s\"\n", argv[2]);
        return 2;
    }
    std::string error;
    const auto text = ReadWholeFile(argv[1], &error);
    if (!text) {
        std::fprintf(stderr, "svg_png: cannot read %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(text->data()), text->size());
    const auto texture = RasterizeSvg(bytes, {size, size}, argv[1]);  // errors are logged to stderr
    if (!texture || texture->width() != size || texture->height() != size) {
        std::fprintf(stderr, "svg_png: %s did not render as a %d px square\n", argv[1], size);
        return 1;
    }
    return SaveTexturePng(*texture, argv[3]) ? 0 : 1;
}
