#include "engine/text/SvgLabelPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/ImageDecoder.h"
#include "engine/render/SvgText.h"
#include "engine/render/Texture.h"

namespace varunel {
namespace {

// The box of pixels that are clearly seal red (the label's colour) in a rasterised picture.
struct RedBox {
    int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

RedBox FindRed(const Texture& texture) {
    RedBox box;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            const std::uint32_t p = texture.PixelAt(x, y);  // 0xRRGGBBAA
            const unsigned r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF, a = p & 0xFF;
            if (r > 150 && g < 90 && b < 100 && a > 128) {
                ++box.count;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    return box;
}

std::shared_ptr<Texture> Rasterize(const std::string& svg, Vector2Int size) {
    return RasterizeSvg(std::span(reinterpret_cast<const std::byte*>(svg.data()), svg.size()), size, "label.svg");
}

// A 200 x 100 document with one red label centred on (100, 60) and nothing else red.
const std::string kLabelled = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
<rect x="0" y="0" width="200" height="100" fill="#F7F1E3"/>
<text x="100" y="60" font-size="40" fill="#C8102E" text-anchor="middle">AB₁</text>
</svg>)";

TEST(SvgLabelPainter, LabelsArePaintedWhereTheDocumentPutsThemAtTheDrawnScale) {
    SetSvgLabelPainter({});
    const auto bare = Rasterize(kLabelled, {400, 200});
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(FindRed(*bare).count, 0);  // the rasteriser alone drops the label

    InstallSvgLabelPainter();
    const auto drawn = Rasterize(kLabelled, {400, 200});
    ASSERT_NE(drawn, nullptr);
    const RedBox box = FindRed(*drawn);
    ASSERT_GT(box.count, 200);
    // Centred on x = 100 user units = 200 px; the capitals stand on the baseline at y = 60 units = 120 px,
    // about 0.7 of the 80 px size tall, and only the subscript reaches below it.
    EXPECT_NEAR((box.left + box.right) / 2.0, 200, 8);
    EXPECT_NEAR(box.top, 120 - 0.72 * 80, 12);
    EXPECT_GE(box.bottom, 116);
    EXPECT_LE(box.bottom, 145);
    EXPECT_LT(box.right - box.left, 240);

    const RedBox half = FindRed(*Rasterize(kLabelled, {200, 100}));  // half the pixels: half the label
    EXPECT_NEAR(half.right - half.left, (box.right - box.left) / 2.0, 6);
    SetSvgLabelPainter({});
}

}  // namespace
}  // namespace varunel
