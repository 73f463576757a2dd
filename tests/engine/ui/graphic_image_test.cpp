/*
 * Checks pictures from encoded bytes to the draw list: PNG and SVG decoding, the size a sprite
 * reports, and what an Image puts on the canvas. SVG sprites are rendered lazily, when the texture
 * of a draw command is realised, and the sprite counts those renderings. The SvgImage fixture
 * realises the texture itself, since the headless backend does not, and its tests compare the
 * counter across frames to see when a document is rendered again. Canvas units and pixels differ
 * in that fixture by a factor of two.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

// The span borrows the string's memory. A temporary passed in lives only until the end of the
// calling statement.
std::span<const std::byte> Bytes(const std::string& s) { return {reinterpret_cast<const std::byte*>(s.data()), s.size()}; }

// A 40 x 20 document: left half red, right half blue.
const std::string kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/><rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";


// Opened in binary mode so that no line ending is translated, which would damage PNG data. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ImageDecoding, PngBytesRoundTripThroughAFile) {
    Texture original(3, 2);
    auto px = original.MutablePixels();
    // Steps of ten give the entries different values, so swapped rows, columns or channels would
    // show up in the comparison below.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 10);
    original.MarkChanged();
    const testing::ScratchDir scratch("image");
    const auto file = scratch / "roundtrip.png";
    ASSERT_TRUE(SaveTexturePng(original, file));

    auto decoded = DecodeImage(Bytes(ReadAll(file)), "roundtrip.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (Vector2Int{3, 2}));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded->PixelAt(x, y), original.PixelAt(x, y)) << x << "," << y;
    }
    auto sprite = Sprite::FromFile(file);
    EXPECT_TRUE(sprite->valid());
    EXPECT_FALSE(sprite->isSvg());
    EXPECT_EQ(sprite->nativeSize(), (Vector2{3, 2}));
}

TEST(ImageDecoding, MissingOrBrokenImagesLogOneErrorNamingTheFileAndDrawNothing) {
    testing::LogCapture log;
    Engine engine;
    GameObject& o = engine.world().CreateObject("Picture");
    Image& image = o.AddComponent<Image>();

    image.LoadSprite("/no/such/dir/portrait.png");
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    EXPECT_TRUE(log.Has(LogKind::Error, {"/no/such/dir/portrait.png"}));
    engine.Step(1.0 / 60);
    // A sprite that failed to load draws nothing at all, unlike an Image without a sprite, which
    // draws a plain rectangle.
    EXPECT_TRUE(engine.GetSystem<Canvas>().drawList().empty());

    const testing::ScratchDir scratch("image");
    const auto garbage = scratch / "not_an_image.png";
    std::ofstream(garbage) << "this is not a picture";
    image.LoadSprite(garbage);
    // The count runs on from the missing file above, so 2 means exactly one new error.
    EXPECT_EQ(log.Count(LogKind::Error), 2);
    EXPECT_TRUE(log.Has(LogKind::Error, {garbage.string()}));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(engine.GetSystem<Canvas>().drawList().empty());
    EXPECT_EQ(log.Count(LogKind::Error), 2);  // drawing a broken sprite logs nothing more

    // The root tag is never closed, so the document cannot be parsed. The name passed alongside
    // the bytes is what the error shows, as there is no file.
    auto svg = Sprite::FromBytes(Bytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\""), "cut.svg");
    EXPECT_FALSE(svg->valid());
    EXPECT_TRUE(log.Has(LogKind::Error, {"cut.svg"}));
}

TEST(SvgSprite, TheNativeSizeIsTheDocumentsOwnWhetherWrittenOrRendered) {
    struct Case {
        const char* root;  // the root element's attributes
        Vector2 native;
    };
    // The rows vary how the size is written: with and without px, in either quote, in either
    // order, and beside other attributes that also hold numbers.
    const Case cases[] = {
        {R"(width="40" height="20")", {40, 20}},
        {R"(width="540px" height='960px')", {540, 960}},
        {R"(viewBox="0 0 30 10" width="30" height="10")", {30, 10}},
        {R"(height="12" width="24")", {24, 12}},
        {R"(data-width="1" width="16" height="8")", {16, 8}},  // only the attribute itself counts
    };
    for (const Case& c : cases) {
        // The 6 x 6 square covers pixel (1, 1) in each case as long as the picture is drawn at its
        // own size, one unit to a pixel.
        const std::string svg = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                                R"(><rect x="0" y="0" width="6" height="6" fill="#C8102E"/></svg>)";
        const auto sprite = Sprite::FromBytes(Bytes(svg), "sized.svg");
        ASSERT_TRUE(sprite->valid()) << c.root;
        EXPECT_EQ(sprite->nativeSize(), c.native) << c.root;
        // Drawn at its own size, the picture is all there.
        const Sprite::Drawable drawn = sprite->TextureForSize({static_cast<int>(c.native.x), static_cast<int>(c.native.y)});
        ASSERT_TRUE(drawn.texture) << c.root;
        // Pixels are packed with red in the top byte and alpha in the lowest, so the shift leaves
        // the colour alone.
        EXPECT_EQ(drawn.texture->PixelAt(1, 1) >> 8, 0xC8102Eu) << c.root;
    }
}

TEST(SvgSprite, DrawnInOtherProportionsItFillsWhatItIsDrawnOn) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                            R"(<rect x="0" y="0" width="40" height="20" fill="#C8102E"/></svg>)";
    const auto sprite = Sprite::FromBytes(Bytes(svg), "wide.svg");
    // Going from 40 x 20 to 60 x 90 stretches x by 1.5 and y by 4.5. Keeping the proportions would
    // fill only 60 x 30 and leave the sampled corners empty.
    const auto picture = sprite->TextureForSize({60, 90}).texture;  // a tall screen's background
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), (Vector2Int{60, 90}));
    for (const Vector2Int at : {Vector2Int{1, 1}, Vector2Int{30, 45}, Vector2Int{58, 88}}) {
        // Alpha is compared too, so an uncovered, transparent pixel fails here.
        EXPECT_EQ(picture->PixelAt(at.x, at.y), 0xC8102EFFu) << at.x << ", " << at.y;
    }
}

class SvgImage : public ::testing::Test {
protected:
    SvgImage() {
        // The canvas is 1080 x 1920 units, so 540 x 960 pixels give 0.5 pixel per unit.
        auto made = std::make_unique<HeadlessBackend>(Vector2Int{540, 960});  // half scale
        engine = std::make_unique<Engine>(std::move(made));
        canvas = &engine->GetSystem<Canvas>();
        object = &engine->world().CreateObject("Icon");
        image = &object->AddComponent<Image>();
        sprite = Sprite::FromBytes(Bytes(kSvg), "icon.svg");
        image->SetSprite(sprite);
    }
    // The picture drawn last, with its pixels read as a drawing backend reads them (the headless one
    // reads none, so a picture is rendered only here).
    const Texture* DrawnTexture() const {
        const auto commands = canvas->drawList().commands();
        // Null stands for two cases: nothing was drawn, or the first command is a rectangle
        // without a texture.
        if (commands.empty() || commands.front().texture == nullptr) return nullptr;
        commands.front().texture->Realise();
        return commands.front().texture;
    }
    // One frame, drawn.
    void Frame() {
        engine->Step(1.0 / 60);
        // Called for its side effect: without it the picture would never be rendered and the
        // counter would not move.
        DrawnTexture();
    }

    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
    GameObject* object = nullptr;
    Image* image = nullptr;
    // Shared with the image, so a test can read the rendering counter of the very sprite being
    // drawn.
    std::shared_ptr<Sprite> sprite;
};

TEST_F(SvgImage, IsRenderedAtTheSizeItIsDrawnAndOnlyAgainWhenThatChanges) {
    ASSERT_TRUE(sprite->valid());
    EXPECT_TRUE(sprite->isSvg());
    EXPECT_EQ(sprite->nativeSize(), (Vector2{40, 20}));
    const int initial = sprite->rasterizations();
    EXPECT_EQ(initial, 0);  // the document gives its size: nothing is rendered before it is drawn

    image->SetNativeSize();
    EXPECT_EQ(object->rectTransform().size(), (Vector2{40, 20}));
    object->rectTransform().SetSize({400, 200});
    engine->Step(1.0 / 60);
    ASSERT_NE(DrawnTexture(), nullptr);
    EXPECT_EQ(DrawnTexture()->size(), (Vector2Int{200, 100}));  // 400 x 200 units at 0.5 px per unit
    // DrawnTexture has run twice by now, yet there is one rendering: realising a picture that
    // already has its pixels does nothing more.
    EXPECT_EQ(sprite->rasterizations(), initial + 1);
    // The picture itself: red on the left, blue on the right.
    EXPECT_EQ(DrawnTexture()->PixelAt(50, 50) >> 8, 0xFF0000u);
    // The picture is 200 pixels wide and changes colour at 100, so 50 and 150 lie well inside the
    // two halves.
    EXPECT_EQ(DrawnTexture()->PixelAt(150, 50) >> 8, 0x0000FFu);

    engine->Step(1.0 / 60);
    object->rectTransform().anchoredPosition = {100, 100};  // moving is not resizing
    engine->Step(1.0 / 60);
    EXPECT_EQ(sprite->rasterizations(), initial + 1);

    object->rectTransform().localScale = {2, 2, 1};  // drawn twice as large
    engine->Step(1.0 / 60);
    // While the size is on the move the last picture is stretched; it is rendered anew once it holds.
    EXPECT_EQ(DrawnTexture()->size(), (Vector2Int{200, 100}));
    EXPECT_EQ(sprite->rasterizations(), initial + 1);
    // The second frame at the same size is what counts as holding still. 400 units * 2 * 0.5 gives
    // the new width of 400 pixels.
    engine->Step(1.0 / 60);
    EXPECT_EQ(DrawnTexture()->size(), (Vector2Int{400, 200}));
    EXPECT_EQ(sprite->rasterizations(), initial + 2);

    object->rectTransform().localScale = {1, 1, 1};  // back to a size it already has
    // One frame is enough this time, because the 200 x 100 picture was kept and needs neither a
    // wait nor a rendering.
    engine->Step(1.0 / 60);
    EXPECT_EQ(DrawnTexture()->size(), (Vector2Int{200, 100}));
    EXPECT_EQ(sprite->rasterizations(), initial + 2);
}

TEST_F(SvgImage, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    object->rectTransform().SetSize({400, 400});
    image->SetPreserveAspect(true);
    engine->Step(1.0 / 60);
    const auto v = canvas->drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    // A 2:1 picture in a square: full width, half height, centred (the object sits at the canvas centre).
    EXPECT_EQ(v[0].position, (Vector2{340, 1060}));
    EXPECT_EQ(v[2].position, (Vector2{740, 860}));
    EXPECT_EQ(DrawnTexture()->size(), (Vector2Int{200, 100}));
}

TEST(ImageGraphic, TintsASubRegionAndDrawsAPlainRectangleWithoutASprite) {
    Engine engine;
    Canvas& canvas = engine.GetSystem<Canvas>();
    auto texture = Texture::Make(100, 50);
    GameObject& o = engine.world().CreateObject("Part");
    Image& image = o.AddComponent<Image>();
    // The region starts at x = 50 of 100 and is 25 wide, which gives u from 0.5 to 0.75, while its
    // full height gives v from 0 to 1.
    image.SetSprite(Sprite::FromTexture(texture, Rect{50, 0, 25, 50}));
    image.color = {0.5f, 1, 1, 1};
    image.SetNativeSize();
    engine.Step(1.0 / 60);
    EXPECT_EQ(o.rectTransform().size(), (Vector2{25, 50}));
    auto v = canvas.drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].uv, (Vector2{0.5f, 0}));  // upper-left of the region
    EXPECT_EQ(v[2].uv, (Vector2{0.75f, 1}));  // lower-right
    // 0.5 * 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(v[0].color, (Color32{128, 255, 255, 255}));
    EXPECT_EQ(canvas.drawList().commands()[0].texture, texture.get());

    image.SetSprite(nullptr);
    engine.Step(1.0 / 60);
    ASSERT_EQ(canvas.drawList().commands().size(), 1u);
    EXPECT_EQ(canvas.drawList().commands()[0].texture, nullptr);
}

TEST_F(SvgImage, AScaleTweenRendersTheDocumentOnceItSettlesNotEveryFrame) {
    object->rectTransform().SetSize({400, 200});
    // Renders the 200 x 100 picture that the moving frames below then stretch.
    Frame();
    const int before = sprite->rasterizations();
    for (int frame = 1; frame <= 30; ++frame) {  // a pop from 1 to 1.3 over half a second
        // The scale differs in every frame, so the size never holds for two frames running until
        // the loop is over.
        const float scale = 1.0f + 0.01f * static_cast<float>(frame);
        object->rectTransform().localScale = {scale, scale, 1};
        Frame();
    }
    EXPECT_EQ(sprite->rasterizations(), before);  // every moving frame stretched the picture it had
    Frame();
    EXPECT_EQ(sprite->rasterizations(), before + 1);  // held still: rendered crisp at the final size
    // 400 * 1.3 * 0.5 = 260 and 200 * 1.3 * 0.5 = 130 pixels.
    EXPECT_EQ(DrawnTexture()->size(), (Vector2Int{260, 130}));
    Frame();
    EXPECT_EQ(sprite->rasterizations(), before + 1);
}

}  // namespace
}  // namespace varunel
