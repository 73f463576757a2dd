/*
 * Covers the Expand helpers that copy colliders, find the centre of sprites and objects, and
 * resample textures. The collider and sprite tests build small objects in a real Engine and read
 * the results back from components or return values. The texture test needs no engine and compares
 * single pixels. Log lines are captured as well, because errors and the sprite offset are reported
 * through the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteRenderer.h"
#include "services/expand2d/ExpandCollider.h"
#include "services/expand2d/ExpandSprite.h"
#include "services/expand2d/ExpandTexture.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

// A collider kind the copy does not know.
class RingCollider2D : public Collider2D {
protected:
    // Adds no pieces: the test needs only a type that the copy has no case for, not a working
    // shape.
    void AppendPieces(const Affine2&, float, std::vector<ShapePiece>&) const override {}
};

TEST(ExpandCopyCollider, EachShapeIsCopiedWithItsValuesOffsetAndTriggerFlag) {
    Engine engine;
    GameObject& from = engine.world().CreateObject("From");
    GameObject& to = engine.world().CreateObject("To");

    auto& box = from.AddComponent<BoxCollider2D>();
    box.size = {30, 40};
    auto& circle = from.AddComponent<CircleCollider2D>();
    circle.radius = 12;
    auto& capsule = from.AddComponent<CapsuleCollider2D>();
    capsule.size = {20, 70};
    capsule.direction = CapsuleDirection2D::Horizontal;
    auto& edge = from.AddComponent<EdgeCollider2D>();
    edge.edgeRadius = 3;
    edge.points = {{0, 0}, {10, 10}, {20, 0}};
    const std::vector<Collider2D*> originals = {&box, &circle, &capsule, &edge};
    // Gives each original its own offset, x from 0 to 3, and alternating trigger flags, so a copy
    // that took these values from the wrong collider or left them at their defaults shows up.
    for (std::size_t i = 0; i < originals.size(); ++i) {
        originals[i]->offset = {static_cast<float>(i), 5};
        originals[i]->isTrigger = i % 2 == 0;
    }

    for (std::size_t i = 0; i < originals.size(); ++i) {
        Collider2D* copy = Expand::CopyCollider(to, *originals[i]);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(&copy->gameObject(), &to);
        EXPECT_EQ(copy->offset, originals[i]->offset);
        EXPECT_EQ(copy->isTrigger, originals[i]->isTrigger);
    }
    // One component for each copy and nothing else, so CopyCollider adds a new collider on every
    // call and does not reuse one.
    ASSERT_EQ(to.componentCount(), 4u);
    EXPECT_EQ(to.GetComponent<BoxCollider2D>()->size, (Vector2{30, 40}));
    EXPECT_EQ(to.GetComponent<CircleCollider2D>()->radius, 12);
    EXPECT_EQ(to.GetComponent<CapsuleCollider2D>()->size, (Vector2{20, 70}));
    EXPECT_EQ(to.GetComponent<CapsuleCollider2D>()->direction, CapsuleDirection2D::Horizontal);
    EXPECT_EQ(to.GetComponent<EdgeCollider2D>()->edgeRadius, 3);
    // The copy keeps the points of a freshly made collider, although the original has three of its
    // own and the edge radius is carried over. A caller that needs the same outline has to set the
    // points itself.
    EXPECT_EQ(to.GetComponent<EdgeCollider2D>()->points, EdgeCollider2D{}.points) << "edge points are not copied";
}

TEST(ExpandCopyCollider, AnUnknownKindIsAnErrorAndAddsNothing) {
    testing::LogCapture log;
    Engine engine;
    GameObject& from = engine.world().CreateObject("From");
    GameObject& to = engine.world().CreateObject("To");
    const auto& ring = from.AddComponent<RingCollider2D>();
    // Null is the only sign to the caller besides the log, so the result has to be checked before
    // it is used.
    EXPECT_EQ(Expand::CopyCollider(to, ring), nullptr);
    EXPECT_EQ(to.componentCount(), 0u);
    EXPECT_EQ(log.Count(LogKind::Error, "未实现的碰撞类型"), 1);
}

class ExpandSpriteTest : public ::testing::Test {
protected:
    // A 40 × 20 pixel sprite at 10 pixels a unit: 4 × 2 units.
    SpriteRenderer& Add(GameObject& object, Vector2 pivot) {
        // Pivots are given in pixels from the lower-left corner, so {20, 10} is the middle of the
        // 40 × 20 texture.
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Sprite::FromTexture(Texture::Make(40, 20)));
        renderer.SetPixelsPerUnit(10);
        renderer.SetPivot(pivot);
        return renderer;
    }
    // Without a parent the object is created at the top level of the world; with one it becomes a
    // child, which is how the sprites of a figure are built.
    GameObject& Place(const std::string& name, Vector2 at, Vector3 scale = Vector3::One(), GameObject* parent = nullptr) {
        GameObject& o = parent != nullptr ? parent->CreateChild(name) : engine.world().CreateObject(name);
        o.rectTransform().localScale = scale;
        o.rectTransform().SetPosition(at);
        return o;
    }

    // Declared before the engine and therefore destroyed after it, so the capture is still in
    // place while the engine shuts down.
    testing::LogCapture log;
    Engine engine;
};

// The offset from the pivot to the middle is (half size − pivot) / pixels per unit, here (20 − 0)
// / 10 = 2 and (10 − 0) / 10 = 1. It is multiplied by the scale and added to the position: scale
// {2, 3} gives 100 + 4 and 200 + 3. In the last case the offset is −2, −1, and with scale −1, 1 it
// becomes +2, −1, hence {102, 199}.
TEST_F(ExpandSpriteTest, TheCentreIsTheDrawnAreasMiddleScaledByTheWorldScale) {
    struct Case {
        Vector2 pivot;
        Vector3 scale;
        Vector2 centre;
        const char* x;
        const char* y;
    } cases[] = {
        {{0, 0}, Vector3::One(), {102, 201}, "x2", "y1"},     // pivot at the lower-left corner
        {{20, 10}, Vector3::One(), {100, 200}, "x0", "y0"},   // pivot in the middle
        {{0, 0}, {2, 3, 1}, {104, 203}, "x2", "y1"},          // scaled; the logged offset is not
        {{40, 20}, {-1, 1, 1}, {102, 199}, "x-2", "y-1"},     // a mirrored object: the scale's size counts
    };
    for (const Case& c : cases) {
        // Emptied for each case, since exactly two lines are expected from one call: the x offset,
        // then the y offset, both before scaling.
        log.lines.clear();
        GameObject& o = Place("Figure", {100, 200}, c.scale);
        const Vector2 centre = Expand::GetSpriteRenderCenter(Add(o, c.pivot));
        EXPECT_NEAR(centre.x, c.centre.x, 1e-4);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-4);
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0].message, c.x);
        EXPECT_EQ(log.lines[1].message, c.y);
        Destroy(&o);
        engine.Step(1.0 / 60);
    }
}

TEST_F(ExpandSpriteTest, AnObjectsCentreIsTheMeanOfItsActiveSprites) {
    GameObject& figure = Place("Figure", {0, 0});
    EXPECT_EQ(Expand::GetObjectCenter(figure), (Vector2{0, 0})) << "no sprites";

    // The pivots are in the middle, so the centre of each sprite is simply its position and the
    // mean is easy to follow: x is 100 and y is (300 + 100) / 2 = 200.
    Add(Place("Head", {100, 300}, Vector3::One(), &figure), {20, 10});
    Add(Place("Feet", {100, 100}, Vector3::One(), &figure), {20, 10});
    // Two ways to be left out: an inactive object and a disabled renderer. Counting both would
    // move the mean to {500, 550}.
    GameObject& hidden = Place("Shadow", {900, 900}, Vector3::One(), &figure);
    Add(hidden, {20, 10});
    hidden.SetActive(false);
    GameObject& off = Place("Off", {900, 900}, Vector3::One(), &figure);
    Add(off, {20, 10}).SetEnabled(false);
    EXPECT_EQ(Expand::GetObjectCenter(figure), (Vector2{100, 200}));
}

// Bilinear resampling: corners keep their colours, blocks halved keep theirs exactly, nothing is flipped.
TEST(ExpandReSetTextureSize, ResamplesOntoATargetOfTheNewSize) {
    // Packed colours to compare with PixelAt. The clear pixel has all channels at 0, so alpha is
    // checked along with the colours.
    const std::uint32_t red = PackRgba(255, 0, 0, 255), green = PackRgba(0, 255, 0, 255),
                        blue = PackRgba(0, 0, 255, 255), clear = PackRgba(0, 0, 0, 0);
    // Red, green / blue, clear.
    const Texture source(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0});
    // At the same size each sample falls on a source pixel, so nothing is blended and the four
    // pixels come back unchanged. Row 0 holds red and green, row 1 blue and clear.
    const std::shared_ptr<Texture> same = Expand::ReSetTextureSize(source, 2, 2);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->PixelAt(0, 0), red);
    EXPECT_EQ(same->PixelAt(1, 0), green);
    EXPECT_EQ(same->PixelAt(0, 1), blue);
    EXPECT_EQ(same->PixelAt(1, 1), clear);

    // Width and height grow by different factors, 2 and 3, so swapped axes would show. Only the
    // corners are compared, because the pixels between them are blends.
    const std::shared_ptr<Texture> big = Expand::ReSetTextureSize(source, 4, 6);
    EXPECT_EQ(big->size(), (Vector2Int{4, 6}));
    EXPECT_EQ(big->PixelAt(0, 0), red);
    EXPECT_EQ(big->PixelAt(3, 0), green);
    EXPECT_EQ(big->PixelAt(0, 5), blue);
    EXPECT_EQ(big->PixelAt(3, 5), clear);

    // Builds a 4 × 4 image from four 2 × 2 blocks of one colour. Halving it makes each target
    // pixel sample inside a single block, so the colours have to come out exactly.
    std::vector<std::uint8_t> blocks;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t c = y < 2 ? (x < 2 ? red : green) : (x < 2 ? blue : clear);
            // Splits the packed value from its highest byte to its lowest, which gives the red,
            // green, blue, alpha order that the Texture constructor takes.
            for (int shift : {24, 16, 8, 0}) blocks.push_back(static_cast<std::uint8_t>(c >> shift));
        }
    const std::shared_ptr<Texture> small = Expand::ReSetTextureSize(Texture(4, 4, blocks), 2, 2);
    EXPECT_EQ(small->PixelAt(0, 0), red);
    EXPECT_EQ(small->PixelAt(1, 0), green);
    EXPECT_EQ(small->PixelAt(0, 1), blue);
    EXPECT_EQ(small->PixelAt(1, 1), clear);

    testing::LogCapture log;
    // A size of 0 gives null and an error naming the requested size, so callers have to check the
    // result.
    EXPECT_EQ(Expand::ReSetTextureSize(source, 0, 4), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error, "0 x 4"), 1);
}

}  // namespace
}  // namespace varunel
