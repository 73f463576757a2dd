/*
 * Builds small scenes, steps a whole engine and reads the canvas's draw list back to check order,
 * placement, alpha, clipping and the reuse of meshes; the last test asks the canvas for ray hits
 * instead. Box writes an id into the red channel of each rectangle, and DrawnIds recovers the ids
 * in draw order, so a test can state the expected picture as a list of numbers. A scene change
 * shows up in the draw list only after another Step, while the ray queries here see changed group
 * and target flags without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"

namespace varunel {
namespace {

// A plain rectangle at (x, y) of the canvas (its lower-left corner), in a colour whose red channel names it.
Image& Box(GameObject& object, float x, float y, float w, float h, std::uint8_t id) {
    RectTransform& rt = object.rectTransform();
    // With both anchors and the pivot at the lower-left corner, anchoredPosition is the offset
    // from the parent's lower-left corner and sizeDelta is the full size.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    Image& image = object.AddComponent<Image>();
    image.color = Color32{id, 0, 0, 255}.ToColor();
    return image;
}

// The red channel of the first vertex of each rectangle drawn, in draw order (4 vertices per rectangle).
std::vector<int> DrawnIds(const DrawList& list) {
    std::vector<int> ids;
    // The stride of 4 holds only while the list contains nothing but rectangles; a three-vertex
    // mesh such as Triangle would shift every id after it.
    for (std::size_t i = 0; i < list.vertices().size(); i += 4) ids.push_back(list.vertices()[i].color.r);
    return ids;
}

class Traversal : public ::testing::Test {
protected:
    // Declared first because canvas and world are references into it, and members are initialised
    // in declaration order. Each test gets a fresh fixture, so no scene carries over.
    Engine engine;
    Canvas& canvas = engine.GetSystem<Canvas>();
    World& world = engine.world();
};

TEST_F(Traversal, DrawsInHierarchyOrderAndSkipsWhatIsNotActive) {
    GameObject& a = world.CreateObject("A");
    Box(a, 0, 0, 100, 100, 1);
    GameObject& a1 = a.CreateChild("A1");
    Box(a1, 10, 10, 10, 10, 2);
    GameObject& a2 = a.CreateChild("A2");
    Box(a2, 20, 20, 10, 10, 3);
    GameObject& a21 = a2.CreateChild("A21");
    Box(a21, 1, 1, 5, 5, 4);
    GameObject& b = world.CreateObject("B");
    Box(b, 200, 0, 100, 100, 5);
    // Shares b's rectangle with the first image, so only the id 6 tells the two apart.
    Image& second = b.AddComponent<Image>();  // components draw in order on one object
    second.color = Color32{6, 0, 0, 255}.ToColor();

    engine.Step(1.0 / 60);
    EXPECT_EQ(DrawnIds(canvas.drawList()), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    a2.SetActive(false);   // its subtree goes with it
    second.SetEnabled(false);
    engine.Step(1.0 / 60);
    EXPECT_EQ(DrawnIds(canvas.drawList()), (std::vector<int>{1, 2, 5}));

    a2.SetActive(true);
    // A2 now comes before A1 and takes its child along, hence 3, 4, 2. The second image on B is
    // still disabled, so 6 stays away.
    a1.SetAsLastSibling();  // sibling order is draw order
    engine.Step(1.0 / 60);
    EXPECT_EQ(DrawnIds(canvas.drawList()), (std::vector<int>{1, 3, 4, 2, 5}));
}

TEST_F(Traversal, PlacesMeshesInWorldDesignUnits) {
    GameObject& parent = world.CreateObject("P");
    Box(parent, 100, 200, 400, 400, 1);
    GameObject& child = parent.CreateChild("C");
    Box(child, 50, 60, 10, 20, 2);
    engine.Step(1.0 / 60);
    const auto v = canvas.drawList().vertices();
    ASSERT_EQ(v.size(), 8u);
    // Rectangles go upper-left, upper-right, lower-right, lower-left; the child's corners are the parent's
    // corner plus the child's offset.
    EXPECT_EQ(v[7].position, (Vector2{150, 260}));
    // The child is the second rectangle, vertices 4 to 7. Its upper-right corner is (100 + 50 +
    // 10, 200 + 60 + 20).
    EXPECT_EQ(v[5].position, (Vector2{160, 280}));
}

TEST_F(Traversal, FadingGroupsMultiplyAlphaThroughTheirSubtree) {
    GameObject& outer = world.CreateObject("Outer");
    Image& outerImage = Box(outer, 0, 0, 10, 10, 1);
    outerImage.color.a = 0.8f;
    auto& outerGroup = outer.AddComponent<FadingGroup>();
    outerGroup.alpha = 0.5f;
    GameObject& inner = outer.CreateChild("Inner");
    Box(inner, 0, 0, 10, 10, 2);
    auto& innerGroup = inner.AddComponent<FadingGroup>();
    innerGroup.alpha = 0.5f;
    GameObject& outside = world.CreateObject("Outside");
    Box(outside, 0, 0, 10, 10, 3);

    engine.Step(1.0 / 60);
    auto v = canvas.drawList().vertices();
    ASSERT_EQ(v.size(), 12u);
    // A group also fades graphics on its own object. Products are rounded to the nearest byte: 255
    // x 0.25 = 63.75 gives 64 on the next line.
    EXPECT_EQ(v[0].color.a, 102);  // 204 (0.8) x 0.5
    EXPECT_EQ(v[4].color.a, 64);   // 255 x 0.25
    EXPECT_EQ(v[8].color.a, 255);  // not under a group
    EXPECT_FLOAT_EQ(FadingGroup::EffectiveAlpha(inner), 0.25f);

    innerGroup.ignoreParentGroups = true;
    engine.Step(1.0 / 60);
    // Read again after the step, since the earlier v describes the previous frame.
    v = canvas.drawList().vertices();
    EXPECT_EQ(v[4].color.a, 128);

    // A disabled group has no effect; a group at alpha 0 hides its subtree.
    innerGroup.SetEnabled(false);
    // Disabling the inner group also switches off its ignoreParentGroups, so the inner image falls
    // back under the outer group and vanishes with it.
    outerGroup.alpha = 0;
    engine.Step(1.0 / 60);
    EXPECT_EQ(DrawnIds(canvas.drawList()), (std::vector<int>{3}));
}

TEST_F(Traversal, RectMaskClipsItsDescendantsOnly) {
    GameObject& viewport = world.CreateObject("Viewport");
    Box(viewport, 100, 100, 200, 300, 1);
    viewport.AddComponent<RectMask>();
    GameObject& content = viewport.CreateChild("Content");
    Box(content, 0, -50, 200, 1000, 2);
    GameObject& nested = content.CreateChild("NestedMask");
    Box(nested, 150, 0, 100, 100, 3);
    nested.AddComponent<RectMask>();
    GameObject& deep = nested.CreateChild("Deep");
    Box(deep, 0, 0, 10, 10, 4);
    GameObject& after = world.CreateObject("After");
    Box(after, 0, 0, 10, 10, 5);

    engine.Step(1.0 / 60);
    const DrawList& list = canvas.drawList();
    EXPECT_EQ(DrawnIds(list), (std::vector<int>{1, 2, 3, 4, 5}));
    const auto commands = list.commands();
    // Neighbouring rectangles with the same clip share one command, so five rectangles need four.
    // The shared one has 12 indices: two rectangles of two triangles each.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_FALSE(commands[0].clipped);  // the mask's own image
    EXPECT_TRUE(commands[1].clipped);   // content and the nested mask's own image
    EXPECT_EQ(commands[1].clip, (Rect{100, 100, 200, 300}));
    EXPECT_EQ(commands[1].indexCount, 12u);
    EXPECT_TRUE(commands[2].clipped);  // under both masks: their overlap
    // The nested mask sits at (100 + 150, 100 - 50) and covers 250..350 by 50..150. The outer one
    // covers 100..300 by 100..400, which leaves 250..300 by 100..150.
    EXPECT_EQ(commands[2].clip, (Rect{250, 100, 50, 50}));
    EXPECT_FALSE(commands[3].clipped);  // the clip ends with the mask's subtree
    EXPECT_EQ(list.clipDepth(), 0);
}

TEST_F(Traversal, RebuildsMeshesOnlyWhenSomethingTheyAreBuiltFromChanged) {
    GameObject& o = world.CreateObject("O");
    Image& image = Box(o, 0, 0, 100, 100, 1);
    engine.Step(1.0 / 60);
    // The counter runs on across frames, so the later checks compare against this value instead of
    // expecting a count per frame.
    const int afterFirst = canvas.renderer().meshRebuilds();
    EXPECT_EQ(afterFirst, 1);

    engine.Step(1.0 / 60);
    o.rectTransform().anchoredPosition = {500, 500};  // moving re-places the kept mesh
    engine.Step(1.0 / 60);
    EXPECT_EQ(canvas.renderer().meshRebuilds(), afterFirst);
    EXPECT_EQ(canvas.drawList().vertices()[3].position, (Vector2{500, 500}));  // lower-left corner

    image.color = Color::Black();  // a colour written directly is noticed
    engine.Step(1.0 / 60);
    EXPECT_EQ(canvas.renderer().meshRebuilds(), afterFirst + 1);
    EXPECT_EQ(canvas.drawList().vertices()[0].color, (Color32{0, 0, 0, 255}));

    // Unlike the position, the size is part of the mesh itself, so changing it costs a rebuild.
    o.rectTransform().sizeDelta = {50, 50};
    engine.Step(1.0 / 60);
    EXPECT_EQ(canvas.renderer().meshRebuilds(), afterFirst + 2);

    // Nothing visible has changed here; the call alone forces the rebuild.
    image.SetDirty();
    engine.Step(1.0 / 60);
    EXPECT_EQ(canvas.renderer().meshRebuilds(), afterFirst + 3);
}

// A triangle whose corner colours come from the vertices, rebuilt when marked dirty.
class Triangle : public MeshGraphic {
public:
    float height = 100;
    int builds = 0;

protected:
    void PopulateMesh(MeshBuilder& mesh) override {
        ++builds;
        const auto a = mesh.AddVertex({0, 0}, {255, 0, 0, 255});
        const auto b = mesh.AddVertex({0, height}, {0, 255, 0, 255});
        const auto c = mesh.AddVertex({100, 0}, {0, 0, 255, 255});
        mesh.AddTriangle(a, b, c);
    }
};

TEST_F(Traversal, MeshGraphicsHandTheirVerticesAndTrianglesOver) {
    GameObject& o = world.CreateObject("Chart");
    // With anchors and anchored position at zero, the coordinates given in PopulateMesh come out
    // unchanged as canvas coordinates.
    o.rectTransform().anchoredPosition = {0, 0};
    o.rectTransform().anchorMin = o.rectTransform().anchorMax = {0, 0};
    Triangle& chart = o.AddComponent<Triangle>();
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    // Two frames but one build: the second frame draws the kept mesh.
    EXPECT_EQ(chart.builds, 1);
    auto v = canvas.drawList().vertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(v[1].position, (Vector2{0, 100}));

    chart.height = 200;
    // height belongs to the subclass and the base class knows nothing of it, so this call is what
    // asks for the new mesh.
    chart.SetDirty();
    engine.Step(1.0 / 60);
    EXPECT_EQ(chart.builds, 2);
    EXPECT_EQ(canvas.drawList().vertices()[1].position, (Vector2{0, 200}));

    // A plain mesh graphic draws what it was given.
    GameObject& plain = world.CreateObject("Plain");
    plain.rectTransform().anchorMin = plain.rectTransform().anchorMax = {0, 0};
    auto& mesh = plain.AddComponent<MeshGraphic>();
    // Four vertices and six indices form two triangles that share the edge 1-2; with the chart's
    // single triangle the list holds three.
    mesh.SetMesh({{{0, 0}, {1, 2, 3, 4}}, {{0, 1}, {1, 2, 3, 4}}, {{1, 0}, {1, 2, 3, 4}}, {{1, 1}, {1, 2, 3, 4}}},
                 {0, 1, 2, 2, 1, 3});
    engine.Step(1.0 / 60);
    EXPECT_EQ(canvas.drawList().triangleCount(), 3u);
    EXPECT_EQ(canvas.drawList().vertices().back().color, (Color32{1, 2, 3, 4}));
}

TEST_F(Traversal, RaycastsFindTheTopmostTargetAndRespectMasksAndGroups) {
    GameObject& back = world.CreateObject("Back");
    Image& backImage = Box(back, 0, 0, 500, 500, 1);
    GameObject& panel = world.CreateObject("Panel");
    Box(panel, 100, 100, 200, 200, 2);
    panel.AddComponent<RectMask>();
    GameObject& item = panel.CreateChild("Item");
    Image& itemImage = Box(item, 0, 0, 400, 50, 3);  // reaches past the mask on the right
    engine.Step(1.0 / 60);

    std::vector<Graphic*> hits = canvas.RaycastAll({150, 120});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &itemImage);
    EXPECT_EQ(hits.back(), &backImage);

    // The item spans x 100..500, but the panel's mask ends at 300. The panel itself misses x 350
    // too, so only the back image is left.
    hits = canvas.RaycastAll({350, 120});  // on the item, but outside the mask
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &backImage);

    auto& group = panel.AddComponent<FadingGroup>();
    // The flag on the panel's group covers the panel and its child alike, so both drop out of the
    // hits.
    group.blocksRaycasts = false;
    hits = canvas.RaycastAll({150, 120});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &backImage);
    EXPECT_FALSE(FadingGroup::BlocksRaycasts(item));

    group.blocksRaycasts = true;
    group.interactable = false;
    EXPECT_FALSE(FadingGroup::IsInteractable(item));
    EXPECT_TRUE(FadingGroup::IsInteractable(back));
    itemImage.raycastTarget = false;
    hits = canvas.RaycastAll({150, 120});
    // The group's interactable flag does not remove hits: the panel is still found, and only the
    // item is gone, through its own raycastTarget.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->gameObject().name(), "Panel");
}

}  // namespace
}  // namespace varunel
