/*
 * Checks the search for texts that run past their rectangle or off the screen, and the report
 * written from its findings. A table of cases puts one label in a fresh engine, runs a frame, and
 * compares the finding with amounts worked out from the label's own measurements. The report is
 * tested apart from that, on overflows made by hand, so its wording does not depend on any font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/script/LayoutCheck.h"
#include "engine/ui/OverflowAllowed.h"
#include "engine/ui/Text.h"
#include "tests/support/Place.h"

namespace varunel {
namespace {

using testing::Place;

constexpr const char* kLong = "先说说，你现在是高中生还是家长";  // 15 characters: 660 units at 44

// One label and the finding expected for it. The value of past counts only when overflows is true;
// the cases without an overflow leave it empty.
struct LayoutCase {
    const char* name;
    Rect rect;
    const char* text;
    bool wrap;
    TextAnchor alignment;
    bool markedParent;  // beneath an object allowed to overflow
    bool overflows;
    TextOverflow::Past past;
};

// A screen-sized root with one label: what the check reports for it, and by how much.
TEST(LayoutCheck, ReportsTextsPastTheirRectangleOrTheScreenUnlessAllowed) {
    // The text is 660 units wide on one line: it fits in 700 and is 360 too wide for 300. Wrapped
    // at 300, it holds at most 6 characters of 44 units to a line, so it needs at least 3 lines,
    // too many for a height of 80 but not for 300.
    const std::vector<LayoutCase> cases = {
        {"fits", {100, 100, 700, 80}, kLong, false, TextAnchor::UpperLeft, false, false, {}},
        {"too wide, left-aligned", {100, 100, 300, 80}, kLong, false, TextAnchor::MiddleLeft, false, true,
         TextOverflow::Past::Rectangle},
        {"too wide, centred: both sides count", {100, 100, 300, 80}, kLong, false, TextAnchor::MiddleCenter, false,
         true, TextOverflow::Past::Rectangle},
        {"wrapped past its height", {100, 100, 300, 80}, kLong, true, TextAnchor::UpperLeft, false, true,
         TextOverflow::Past::Rectangle},
        {"wrapped into enough height", {100, 100, 300, 300}, kLong, true, TextAnchor::UpperLeft, false, false, {}},
        {"rectangle off the right edge", {700, 100, 700, 80}, kLong, false, TextAnchor::UpperLeft, false, true,
         TextOverflow::Past::Screen},
        {"allowed to overflow", {100, 100, 300, 80}, kLong, false, TextAnchor::MiddleLeft, true, false, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so the search cannot find a label left over from an earlier
        // one.
        Engine engine;
        GameObject& screen = engine.world().CreateObject("Screen");
        Place(screen, {0, 0, 1080, 1920});
        GameObject& holder = screen.CreateChild("List");
        Place(holder, {0, 0, 1080, 1920});
        // The marker goes on the parent, not on the label, to show that the permission reaches the
        // texts beneath it.
        if (c.markedParent) holder.AddComponent<OverflowAllowed>();
        GameObject& object = holder.CreateChild("Label");
        Place(object, c.rect);
        Text& text = object.AddComponent<Text>();
        text.text = c.text;
        text.wrap = c.wrap;
        text.alignment = c.alignment;
        engine.Step(1.0 / 60);

        const std::vector<TextOverflow> found = FindTextOverflows(engine.world());
        if (!c.overflows) {
            EXPECT_TRUE(found.empty()) << DescribeTextOverflows(found, "cn");
            // There is no finding to look at, and found[0] below would be out of range.
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << DescribeTextOverflows(found, "cn");
        EXPECT_EQ(found[0].path, "Screen/List/Label");
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].past, c.past);
        const float lineHeight = text.fontSize * text.lineSpacing;
        if (c.past == TextOverflow::Past::Screen) {
            // The rectangle ends at 700 + 700 = 1400 on a screen 1080 wide, so 320 units are cut
            // off. The text fits its rectangle, so only the screen is reported.
            EXPECT_NEAR(found[0].amount.x, c.rect.x + c.rect.width - 1080, 0.01);
        } else if (c.wrap) {
            // The expected height comes from the number of lines the layout really made, so the
            // check does not rest on where the text breaks.
            EXPECT_NEAR(found[0].amount.y, text.layout().lines.size() * lineHeight - c.rect.height, 0.01);
        } else {
            // About 660 - 300 = 360, the same for both alignments: centred text sticks out by 180
            // on each side, and the two are added together.
            EXPECT_NEAR(found[0].amount.x, text.preferredWidth() - c.rect.width, 1);
            EXPECT_EQ(found[0].amount.y, 0);
        }
    }
}

TEST(LayoutCheck, DescriptionNamesObjectTextLanguageAndAmount) {
    // Amounts are printed as whole units, rounded up: 212.3 becomes 213, while 0 and 40 stay as
    // they are.
    const std::vector<TextOverflow> overflows = {
        {"Canvas/SelectState/Question", "First things first", TextOverflow::Past::Rectangle, {212.3f, 0}},
        {"Canvas/TitlePanel/Version", "Test build v0.1.0", TextOverflow::Past::Screen, {0, 40}},
    };
    EXPECT_EQ(DescribeTextOverflows(overflows, "en"),
              "\"Canvas/SelectState/Question\" in en shows \"First things first\" 213 units too wide and 0 too high "
              "for its rectangle\n"
              "\"Canvas/TitlePanel/Version\" in en shows \"Test build v0.1.0\" 0 units too wide and 40 too high for "
              "the screen\n");
    // With nothing found the report is empty, without even a line break.
    EXPECT_EQ(DescribeTextOverflows({}, "cn"), "");
}

}  // namespace
}  // namespace varunel
