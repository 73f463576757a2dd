#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

// Places an object by its lower-left corner in canvas units.
GameObject& Place(GameObject& object, float x, float y, float w, float h) {
    RectTransform& rt = object.rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return object;
}

int Red(std::uint32_t rgba) { return static_cast<int>(rgba >> 24); }
int Green(std::uint32_t rgba) { return static_cast<int>((rgba >> 16) & 0xff); }
int Blue(std::uint32_t rgba) { return static_cast<int>((rgba >> 8) & 0xff); }

// A 540 x 960 offscreen target (scale 0.5), so design (x, y) lands on pixel (x / 2, 960 - y / 2).
class OffscreenRender : public ::testing::Test {
protected:
    OffscreenRender() {
        auto made = std::make_unique<OffscreenBackend>(Vector2Int{540, 960});
        backend = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        canvas = &engine->GetSystem<Canvas>();
        canvas->clearColor = Color{0, 0, 1, 1};  // blue: "nothing drawn here"
    }
    std::uint32_t At(float designX, float designY) const {
        return backend->PixelAt(static_cast<int>(designX / 2), static_cast<int>(960 - designY / 2));
    }
    void Frame() { engine->Step(1.0 / 60); }

    OffscreenBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
};

// An 8 x 8 texture: white on top, grey below. (SDL's software triangles sample 2 x 2 textures badly, so
// the test texture is not made smaller.)
std::shared_ptr<Texture> TwoRowTexture() {
    auto t = Texture::Make(8, 8);
    auto px = t->MutablePixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        const bool top = i < px.size() / 2;
        px[i] = (i % 4 == 3 || top) ? 255 : 128;
    }
    t->MarkChanged();
    return t;
}

TEST_F(OffscreenRender, DrawsTintedImagesMeshColoursAndRespectsClipping) {
    World& world = engine->world();
    // An image of a white-over-grey texture tinted red: the top half is red, the bottom half dark red.
    GameObject& picture = Place(world.CreateObject("Picture"), 100, 100, 400, 400);
    Image& image = picture.AddComponent<Image>();
    image.SetSprite(Sprite::FromTexture(TwoRowTexture(), "rows"));
    image.color = Color{1, 0, 0, 1};

    // A mesh: one triangle with a pure green corner at the object's pivot (its lower-left corner here).
    GameObject& meshObject = Place(world.CreateObject("Mesh"), 600, 100, 400, 400);
    auto& mesh = meshObject.AddComponent<MeshGraphic>();
    mesh.SetMesh({{{0, 0}, {0, 255, 0, 255}}, {{0, 400}, {0, 255, 0, 255}}, {{400, 0}, {255, 255, 0, 255}}}, {0, 1, 2});

    // A mask over (100, 1000)-(500, 1400) with a white child twice as wide: only the part inside shows.
    GameObject& viewport = Place(world.CreateObject("Viewport"), 100, 1000, 400, 400);
    viewport.AddComponent<RectMask>();
    GameObject& content = Place(viewport.CreateChild("Content"), 0, 0, 800, 400);
    content.AddComponent<Image>();

    Frame();
    EXPECT_EQ(Red(At(300, 450)), 255);  // top half of the image: white × red
    EXPECT_EQ(Green(At(300, 450)), 0);
    EXPECT_NEAR(Red(At(300, 150)), 128, 2);  // bottom half: grey × red
    EXPECT_EQ(Blue(At(300, 150)), 0);

    // The mesh is placed at its pivot and coloured by its vertices, blended across the triangle.
    const std::uint32_t nearGreenEdge = At(610, 300);
    EXPECT_GT(Green(nearGreenEdge), 245);
    EXPECT_LT(Red(nearGreenEdge), 10);
    EXPECT_EQ(Blue(nearGreenEdge), 0);
    const std::uint32_t nearYellowCorner = At(980, 110);
    EXPECT_GT(Red(nearYellowCorner), 220);
    EXPECT_GT(Green(nearYellowCorner), 245);
    EXPECT_EQ(Blue(At(590, 300)), 255);  // left of the mesh
    EXPECT_EQ(Blue(At(990, 490)), 255);  // beyond the long edge

    EXPECT_EQ(At(300, 1200), 0xFFFFFFFFu);  // inside the mask
    EXPECT_EQ(At(700, 1200), 0x0000FFFFu);  // the child's part outside the mask is not drawn
    EXPECT_EQ(At(700, 800), 0x0000FFFFu);   // untouched background

    // What was drawn is what a screenshot writes.
    const testing::ScratchDir scratch("render");
    const std::filesystem::path file = scratch / "capture.png";
    ASSERT_TRUE(backend->CaptureScreenshot(file.string()));
    auto png = LoadImageFile(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), (Vector2Int{540, 960}));
    EXPECT_EQ(png->PixelAt(150, 360), backend->PixelAt(150, 360));
}

TEST_F(OffscreenRender, UploadsATextureOnceWhileItIsUnchanged) {
    World& world = engine->world();
    auto texture = TwoRowTexture();
    auto sprite = Sprite::FromTexture(texture);
    for (int i = 0; i < 3; ++i) {
        GameObject& o = Place(world.CreateObject("Copy"), 100.0f + 200.0f * static_cast<float>(i), 100, 100, 100);
        o.AddComponent<Image>().SetSprite(sprite);
    }
    GameObject& mover = Place(world.CreateObject("Mover"), 0, 500, 50, 50);
    mover.AddComponent<Image>();

    for (int frame = 0; frame < 5; ++frame) {
        mover.rectTransform().anchoredPosition.x = 10.0f * static_cast<float>(frame);  // every frame changes
        Frame();
    }
    const Rasterizer& r = *backend->rasterizer();
    EXPECT_EQ(r.framesDrawn(), 5);
    EXPECT_EQ(r.uploads(), 1);

    // A change to the pixels is uploaded once more, on the next frame that draws it.
    texture->Fill(Color::Black());
    Frame();
    Frame();
    EXPECT_EQ(r.uploads(), 2);
    EXPECT_EQ(Red(At(150, 150)), 0);
}

TEST_F(OffscreenRender, AnIdleFrameIsNotRasterisedAgain) {
    World& world = engine->world();
    GameObject& o = Place(world.CreateObject("Box"), 100, 100, 100, 100);
    Image& image = o.AddComponent<Image>();
    Frame();
    const Rasterizer& r = *backend->rasterizer();
    EXPECT_EQ(r.framesDrawn(), 1);

    Frame();
    Frame();
    EXPECT_EQ(r.framesDrawn(), 1);
    EXPECT_EQ(r.framesSkipped(), 2);
    EXPECT_EQ(backend->presentedFrames(), 3);

    image.color = Color{0, 1, 0, 1};
    Frame();
    EXPECT_EQ(r.framesDrawn(), 2);
    EXPECT_EQ(Green(At(150, 150)), 255);

    // Deactivating a graphic changes the frame too.
    o.SetActive(false);
    Frame();
    EXPECT_EQ(r.framesDrawn(), 3);
    EXPECT_EQ(At(150, 150), 0x0000FFFFu);
}

TEST_F(OffscreenRender, TurnedAndFlippedTexturesKeepTheirOrientation) {
    // SDL's software renderer draws two triangles forming an upright rectangle as a blit; one whose texture
    // is turned a quarter must still come out turned.
    World& world = engine->world();
    GameObject& turned = Place(world.CreateObject("Turned"), 100, 1300, 400, 400);
    auto& mesh = turned.AddComponent<MeshGraphic>();
    mesh.SetTexture(TwoRowTexture());
    const Color32 white{};
    // Upper-left, upper-right, lower-right, lower-left, with the texture's top row along the right edge.
    mesh.SetMesh({{{0, 400}, white, {0, 1}}, {{400, 400}, white, {0, 0}}, {{400, 0}, white, {1, 0}}, {{0, 0}, white, {1, 1}}},
                 {0, 1, 2, 0, 2, 3});
    GameObject& flipped = Place(world.CreateObject("Flipped"), 800, 1500, 400, 400);
    flipped.rectTransform().pivot = {0.5f, 0.5f};
    flipped.rectTransform().localScale = {1, -1, 1};  // upside down: white at the bottom
    flipped.AddComponent<Image>().SetSprite(Sprite::FromTexture(TwoRowTexture()));
    Frame();
    EXPECT_EQ(Red(At(400, 1500)), 255);
    EXPECT_NEAR(Red(At(200, 1500)), 128, 2);
    EXPECT_EQ(Red(At(800, 1400)), 255);
    EXPECT_NEAR(Red(At(800, 1600)), 128, 2);
}

TEST_F(OffscreenRender, WideScreensGetCoverBarsOverAnythingOutsideTheCanvas) {
    backend->SetResolution(1920, 1080, false);  // scale 0.5625, bars 656.25 px each side
    World& world = engine->world();
    GameObject& wide = Place(world.CreateObject("Wide"), -500, 0, 2080, 1920);  // spills past both edges
    wide.AddComponent<Image>();
    canvas->coverColor = Color::Black();
    Frame();
    EXPECT_EQ(backend->PixelAt(100, 540), 0x000000FFu);   // on the left bar
    EXPECT_EQ(backend->PixelAt(1800, 540), 0x000000FFu);  // on the right bar
    EXPECT_EQ(backend->PixelAt(960, 540), 0xFFFFFFFFu);   // the canvas itself
}

}  // namespace
}  // namespace varunel
