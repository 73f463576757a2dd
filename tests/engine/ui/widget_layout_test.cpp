/*
 * Tests how layout groups, layout elements and content size fitters decide the rectangles of
 * objects. The first tests use a bare World and either force a rebuild or ask a group for its
 * sizes, so no frame runs. The later ones use the widget fixture, where the LayoutRebuilder works
 * as part of a frame and its rebuild count shows whether it did anything. Sizes travel both ways:
 * children report what they want, the group above adds padding and spacing, and the space
 * available is then handed back down.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetTestSupport.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace varunel {
namespace {

using widget_testing::Place;

// Rectangles relative to the group's lower-left corner; the group is 400 × 300 unless a case says otherwise.
struct LayoutCase {
    const char* name;
    bool vertical;
    // In the order left, right, top, bottom. With {10, 20, 30, 40}, a 50-high first child at the
    // upper left of the 300-high group gets x = 10 and y = 300 - 30 - 50 = 220.
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    float groupWidth;
    // Expected world rectangles of the two children, which equal group coordinates because the
    // group's corner is placed at the origin.
    Rect first, second;
};

// Children are 100 × 50 and 60 × 80 (centre pivots, centre anchors); where the group controls their size
// they ask for the same through LayoutElements, with minimum widths of 20.
TEST(LayoutGroupPlacement, PlacesChildrenByPaddingSpacingAlignmentAndControl) {
    // In the centred column the padding leaves 230 of height and the children need 50 + 5 + 80 =
    // 135, so 47.5 goes above them and the first lands at 300 - 30 - 47.5 - 50 = 172.5. In the row
    // with expanded cells, the spare 400 - 160 = 240 is split evenly into cells of 220 and 180;
    // the children keep their sizes and are centred, at (220 - 100) / 2 = 60 and 220 + (180 - 60)
    // / 2 = 280.
    const LayoutCase cases[] = {
        {"column, upper left", true, {10, 20, 30, 40}, 5, TextAnchor::UpperLeft, false, false, false, false, 400,
         {10, 220, 100, 50}, {10, 135, 60, 80}},
        {"column, centred both ways", true, {10, 20, 30, 40}, 5, TextAnchor::MiddleCenter, false, false, false, false,
         400, {145, 172.5f, 100, 50}, {165, 87.5f, 60, 80}},
        {"row, lower right", false, {}, 10, TextAnchor::LowerRight, false, false, false, false, 400,
         {230, 0, 100, 50}, {340, 0, 60, 80}},
        {"row, expanded cells keep unsized children centred in them", false, {}, 0, TextAnchor::MiddleCenter, false,
         false, true, false, 400, {60, 125, 100, 50}, {280, 110, 60, 80}},
        {"row, controlled and expanded", false, {10, 10, 10, 10}, 10, TextAnchor::UpperLeft, true, true, true, false,
         400, {10, 240, 205, 50}, {225, 210, 165, 80}},
        {"row, controlled height expanded to the padded height", false, {10, 10, 10, 10}, 0, TextAnchor::UpperLeft,
         true, true, false, true, 400, {10, 10, 100, 280}, {110, 10, 60, 280}},
        {"row too short: controlled widths shrink toward their minimums", false, {}, 0, TextAnchor::UpperLeft, true,
         false, false, false, 100, {0, 250, 60, 50}, {60, 220, 40, 80}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& root = world.CreateObject("Group");
        Place(root, {0, 0, c.groupWidth, 300});
        // The cast gives both branches of the conditional the common base type; the two pointer
        // types have no other conversion between them.
        LayoutGroup* group = c.vertical ? static_cast<LayoutGroup*>(&root.AddComponent<VerticalLayoutGroup>())
                                        : &root.AddComponent<HorizontalLayoutGroup>();
        group->padding = c.padding;
        group->spacing = c.spacing;
        group->childAlignment = c.alignment;
        group->childControlWidth = c.controlWidth;
        group->childControlHeight = c.controlHeight;
        // Where width is also controlled, the child itself takes the extra space. The padded row
        // of 400 has 380 - 10 - 160 = 210 to spare, so the widths become 100 + 105 = 205 and 60 +
        // 105 = 165.
        group->childForceExpandWidth = c.expandWidth;
        group->childForceExpandHeight = c.expandHeight;
        GameObject* children[2];
        const Vector2 sizes[2] = {{100, 50}, {60, 80}};
        for (int i = 0; i < 2; ++i) {
            children[i] = &root.CreateChild("Child" + std::to_string(i));
            // Sizes the group controls start wrong, to show they are set.
            children[i]->rectTransform().sizeDelta = {c.controlWidth ? 7 : sizes[i].x, c.controlHeight ? 7 : sizes[i].y};
            LayoutElement& e = children[i]->AddComponent<LayoutElement>();
            // Matters in the row of width 100. The minimums take 40 and the preferred widths would
            // take 160, so the remaining 60 covers half of the 120 between them: 20 + 80 / 2 = 60
            // and 20 + 40 / 2 = 40.
            e.minWidth = 20;
            e.preferredWidth = sizes[i].x;
            e.preferredHeight = sizes[i].y;
        }
        GameObject& ignored = root.CreateChild("Ignored");  // takes no part, keeps its place
        ignored.AddComponent<LayoutElement>().ignoreLayout = true;
        // If this child were counted, its size and spacing would shift the others in the centred
        // and right-aligned cases.
        root.CreateChild("Inactive").SetActive(false);

        LayoutRebuilder::ForceRebuildLayoutImmediate(root.rectTransform());
        EXPECT_EQ(children[0]->rectTransform().worldRect(), c.first);
        EXPECT_EQ(children[1]->rectTransform().worldRect(), c.second);
        // Its default 100 × 100 rectangle stays centred in the group: in one 400 wide, at x = 150
        // and y = 100.
        EXPECT_EQ(ignored.rectTransform().worldRect(), (Rect{c.groupWidth / 2 - 50, 100, 100, 100}));
    }
}

TEST(LayoutGroupPlacement, ReportsWhatItNeedsToItsParent) {
    World world;
    GameObject& root = world.CreateObject("Row");
    HorizontalLayoutGroup& row = root.AddComponent<HorizontalLayoutGroup>();
    row.padding = {5, 5, 8, 2};
    row.spacing = 10;
    for (float w : {100.0f, 60.0f, 40.0f}) root.CreateChild("C").rectTransform().sizeDelta = {w, w / 2};
    // Along the row everything adds up: 5 + 5 of padding, 100 + 60 + 40 of children and two gaps
    // of 10 make 230.
    EXPECT_EQ(row.CalculateSizes(0), (LayoutSizes{230, 230, 0}));
    // Across the row the tallest child counts, with no spacing: 50 + 8 + 2 = 60.
    EXPECT_EQ(row.CalculateSizes(1), (LayoutSizes{60, 60, 0}));
}

class Layouts : public widget_testing::WidgetTest {
protected:
    // A 400-wide column pinned at the top of the canvas that grows downwards with its children.
    GameObject& MakeColumn() {
        GameObject& column = world.CreateObject("Column");
        RectTransform& rt = column.rectTransform();
        // The pivot on the top edge is what holds that edge still when the fitter changes the
        // height.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        rt.sizeDelta = {400, 10};
        VerticalLayoutGroup& group = column.AddComponent<VerticalLayoutGroup>();
        group.padding = {10, 10, 10, 10};
        group.spacing = 20;
        group.childControlWidth = group.childControlHeight = true;
        group.childForceExpandWidth = true;
        // The group sizes its children but not itself; the fitter sets the column's own height to
        // what the group reports. The 10 given above is just a starting value.
        column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        return column;
    }
    Text& AddLabel(GameObject& parent, const char* utf8) {
        Text& t = parent.CreateChild("Label").AddComponent<Text>();
        t.text = utf8;
        return t;
    }
    LayoutRebuilder& rebuilder = engine.GetSystem<LayoutRebuilder>();
};

TEST_F(Layouts, ContentSizeFitterSizesToTextAtTheWidthItsGroupGives) {
    ASSERT_TRUE(Fonts::SharedCache()) << "run scripts/deps.sh for the system fonts";
    GameObject& column = MakeColumn();
    Text& shortLine = AddLabel(column, "准考证");
    Text& paragraph = AddLabel(column, "考场里很安静，只有笔尖划过试卷的声音。监考老师在讲台上来回踱步，窗外的蝉鸣一阵接着一阵。");
    Frame();

    const float line = shortLine.fontSize * shortLine.lineSpacing;
    EXPECT_FLOAT_EQ(shortLine.rectTransform().size().x, 380);  // the padded width
    EXPECT_FLOAT_EQ(shortLine.rectTransform().size().y, line);
    const float paragraphHeight = paragraph.rectTransform().size().y;
    // The height of wrapped text depends on its width, so widths have to be settled before heights
    // are asked for. Heights taken first would belong to some other width.
    EXPECT_GT(paragraphHeight, 2 * line);  // wrapped at 380, not laid out on one long line
    EXPECT_FLOAT_EQ(paragraphHeight, paragraph.preferredHeight());
    EXPECT_FLOAT_EQ(column.rectTransform().size().y, 10 + line + 20 + paragraphHeight + 10);
    EXPECT_FLOAT_EQ(column.rectTransform().worldRect().max().y, 1920);  // grew downwards from its top

    // A label that fits its own text both ways.
    GameObject& tag = world.CreateObject("Tag");
    Text& tagText = tag.AddComponent<Text>();
    tagText.text = "Exam 高考";
    ContentSizeFitter& fit = tag.AddComponent<ContentSizeFitter>();
    fit.horizontalFit = fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    // No group controls this object, so its own fitter takes both sizes straight from the text.
    EXPECT_FLOAT_EQ(tag.rectTransform().size().x, tagText.preferredWidth());
    EXPECT_GT(tag.rectTransform().size().x, 0);
    EXPECT_FLOAT_EQ(tag.rectTransform().size().y, line);

    // A changed text is sized and drawn anew in the same frame.
    shortLine.text = "准考证号";
    Frame();
    // Four characters with a quad of two triangles each. Three characters would leave six
    // triangles, which is what a mesh from before the change would have.
    EXPECT_EQ(shortLine.mesh().triangleCount(), 2 * 4);
    EXPECT_FLOAT_EQ(paragraph.rectTransform().size().y, paragraphHeight);
}

TEST_F(Layouts, RebuildsInTheLayoutPhaseOnlyWhenSomethingItDependsOnChanged) {
    GameObject& column = MakeColumn();
    GameObject& a = column.CreateChild("A");
    a.AddComponent<LayoutElement>().preferredHeight = 100;
    Frame();
    // Later checks compare with this count, since the first frame may need more than one rebuild.
    const int settled = rebuilder.rebuildCount();
    // One child of 100 between paddings of 10 and 10, with no gap as there is no second child.
    EXPECT_FLOAT_EQ(column.rectTransform().size().y, 120);
    Frame(3);
    EXPECT_EQ(rebuilder.rebuildCount(), settled);  // nothing changed: nothing laid out

    // A child moved by a tween (a pop, a slide) is left where the tween puts it.
    Tween::AnchorPos(a.rectTransform(), {500, 500}, 0.1f);
    // Outlasts the tween of 0.1 seconds, so its final position has been written and further frames
    // have had the chance to overwrite it.
    Seconds(0.2);
    EXPECT_EQ(a.rectTransform().anchoredPosition, (Vector2{500, 500}));
    EXPECT_EQ(rebuilder.rebuildCount(), settled);

    // Adding a child, changing a setting or a child's wish each lays the column out again in that frame.
    GameObject& b = column.CreateChild("B");
    b.AddComponent<LayoutElement>().preferredHeight = 50;
    Frame();
    EXPECT_FLOAT_EQ(column.rectTransform().size().y, 10 + 100 + 20 + 50 + 10);
    // B's top edge lies below the top padding, A's height and one gap, at 1790.
    EXPECT_FLOAT_EQ(b.rectTransform().worldRect().max().y, 1920 - 10 - 100 - 20);
    // The field is simply assigned, with no call to mark the layout as out of date, so the frame
    // has to notice the new value by itself.
    column.GetComponent<VerticalLayoutGroup>()->spacing = 0;
    Frame();
    // The gap of 20 is gone from the former 190.
    EXPECT_FLOAT_EQ(column.rectTransform().size().y, 170);
    b.GetComponent<LayoutElement>()->preferredHeight = 80;
    Frame();
    // B asks for 30 more, which passes through the group and the fitter to the column's height.
    EXPECT_FLOAT_EQ(column.rectTransform().size().y, 200);
    a.SetActive(false);
    Frame();
    // An inactive child gives up its place: what remains is 10 + 80 + 10, and B moves up to the
    // top padding.
    EXPECT_FLOAT_EQ(column.rectTransform().size().y, 100);
    EXPECT_FLOAT_EQ(b.rectTransform().worldRect().max().y, 1910);
}

TEST_F(Layouts, ForceRebuildLaysOutAtOnceAndNestedGroupsAskTheirChildren) {
    GameObject& column = MakeColumn();
    GameObject& row = column.CreateChild("Row");
    HorizontalLayoutGroup& rowGroup = row.AddComponent<HorizontalLayoutGroup>();
    rowGroup.childControlHeight = true;
    rowGroup.childControlWidth = true;
    for (float h : {30.0f, 70.0f}) {
        LayoutElement& e = row.CreateChild("Cell").AddComponent<LayoutElement>();
        e.preferredWidth = 50;
        e.preferredHeight = h;
    }
    // No frame has run yet, so this one call has to size the row from its cells and the column
    // from the row.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column.rectTransform());
    EXPECT_FLOAT_EQ(row.rectTransform().size().y, 70);  // the row asks for its tallest cell
    // The column's force expand widens the row to 400 - 10 - 10, far beyond the 100 its two cells
    // ask for.
    EXPECT_FLOAT_EQ(row.rectTransform().size().x, 380);
    EXPECT_FLOAT_EQ(column.rectTransform().size().y, 90);
    // The second cell follows the first at 10 + 50 = 60. The row has no padding of its own, so the
    // cell's top meets the row's at 1910.
    EXPECT_EQ(row.GetChild(1)->rectTransform().worldRect(), (Rect{60, 1920 - 10 - 70, 50, 70}));

    // Moving the first child to the end, then rebuilding at once, as a carousel step does.
    row.GetChild(0)->SetAsLastSibling();
    // Only the row is rebuilt here. Both cells are 50 wide, so after the swap the child now first
    // must stand at 10 and the other at 60, the reverse of where they stood.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row.rectTransform());
    EXPECT_EQ(row.GetChild(0)->rectTransform().worldRect().x, 10);
    EXPECT_EQ(row.GetChild(1)->rectTransform().worldRect().x, 60);
}

}  // namespace
}  // namespace varunel
