/*
 * Lays out parsed text with invented glyph widths, so that line breaks, positions and sizes can be
 * worked out by hand and do not depend on a font. Box makes the settings, Lay runs decoding,
 * parsing and layout in that order, and LineRanges reduces the result to index pairs for
 * comparison. The y axis points up from the bottom of the rect, so later lines have smaller
 * baselines. The last cases cover overflow, text hidden behind a transparent tag, and broken
 * UTF-8.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"

namespace varunel {
namespace {

// Round numbers instead of a font: CJK is one em wide, everything else half an em.
class FakeMetrics : public GlyphMetrics {
public:
    explicit FakeMetrics(float em) : em_(em) {}
    // At font size 10 the string "中a" is therefore 10 + 5 = 15 wide.
    float Advance(char32_t cp) override { return IsCjk(cp) ? em_ : em_ / 2; }
    float Ascent() override { return em_ * 0.8f; }
    float Descent() override { return em_ * 0.2f; }

private:
    float em_;
};

using Ranges = std::vector<std::pair<int, int>>;

TextLayoutResult Lay(const std::string& utf8, TextSettings settings, bool rich = true) {
    FakeMetrics metrics(settings.fontSize);
    // The metrics take their em from the same settings the layout receives; a different size here
    // would make every hand-computed width wrong.
    return LayOutText(ParseRichText(DecodeUtf8(utf8), Color::White(), rich), settings, metrics);
}

Ranges LineRanges(const TextLayoutResult& layout) {
    Ranges out;
    // Ranges are half-open, so an empty line has begin equal to end, and a gap between one end and
    // the next begin is a space or newline that belongs to no line.
    for (const auto& line : layout.lines) out.emplace_back(line.begin, line.end);
    return out;
}

TextSettings Box(float width, float height = 1000) {
    TextSettings s;
    s.size = {width, height};
    s.fontSize = 10;  // CJK 10 wide, Latin and spaces 5
    return s;
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    Ranges lines;
};

TEST(TextLayout, WrapsChineseLatinAndMixedLines) {
    // Example for width 20: "你好，世界。再见" has room for two glyphs a line, but the comma may not start
    // one, so 好 moves down with it and the first line is only {0, 1}. For width 30, six Latin
    // letters fit, so a 20-letter word splits into 6, 6, 6 and 2 after the "a" before it.
    const WrapCase cases[] = {
        {"chinese breaks anywhere", "今天考试明天放假回家", 40, {{0, 4}, {4, 8}, {8, 10}}},
        {"closing punctuation never starts a line", "你好，世界。再见", 20,
         {{0, 1}, {1, 3}, {3, 4}, {4, 6}, {6, 8}}},
        {"opening punctuation never ends a line", "他说《新课本》好", 30, {{0, 2}, {2, 5}, {5, 8}}},
        {"latin breaks at spaces", "the quick brown fox", 50, {{0, 9}, {10, 19}}},
        {"a word longer than the line breaks by character", "a supercalifragilistic", 30,
         {{0, 1}, {2, 8}, {8, 14}, {14, 20}, {20, 22}}},
        {"latin word between chinese", "用Python写程序", 30, {{0, 1}, {1, 7}, {7, 10}}},
        {"latin word fits after chinese", "用Python写程序", 40, {{0, 7}, {7, 10}}},
        {"formula stays whole", "Fe³⁺离子", 25, {{0, 4}, {4, 6}}},
        {"spaces hang at the line end", "ab  cd", 20, {{0, 2}, {4, 6}}},
        {"break after a hyphen", "well-known fact", 30, {{0, 5}, {5, 10}, {11, 15}}},
        {"glyph wider than the line gets its own", "中文", 5, {{0, 1}, {1, 2}}},
        {"exact fit does not wrap", "中文字", 30, {{0, 3}}},
        {"hard breaks and empty lines", "ab\n\ncd\n", 100, {{0, 2}, {3, 3}, {4, 6}, {7, 7}}},
        {"carriage return before newline", "ab\r\ncd", 100, {{0, 2}, {4, 6}}},
        {"empty text is one empty line", "", 100, {{0, 0}}},
        {"ranges count code points of the source, tags included", "<color=#FF0000>中文</color>英语", 10,
         {{15, 16}, {16, 17}, {25, 26}, {26, 27}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineRanges(Lay(c.text, Box(c.width))), c.lines) << c.name;
    }
}

TEST(TextLayout, WithoutWrappingOnlyNewlinesBreak) {
    TextSettings settings = Box(20);
    settings.wrap = false;
    const auto layout = Lay("明天要考试\nthe fox", settings);
    // The newline at index 5 is in neither range. The box is only 20 wide, yet the first line
    // keeps its five glyphs, which make the total width 50; the Latin line is 7 × 5 = 35.
    EXPECT_EQ(LineRanges(layout), (Ranges{{0, 5}, {6, 13}}));
    EXPECT_FLOAT_EQ(layout.width, 50);
}

TEST(TextLayout, PlacesEveryCharacterOnItsLineAndBaseline) {
    TextSettings settings = Box(20, 100);
    settings.lineSpacing = 1.2f;  // pitch 12; ascent 8 and descent 2 leave 1 above and below
    const auto layout = Lay("ab cd\n中", settings);
    ASSERT_EQ(layout.lines.size(), 3u);  // "ab " | "cd" | "中"
    // The space that hangs at the end of the first line is still placed, at x = 10, although it
    // adds nothing to the measured width checked below.
    const float xs[] = {0, 5, 10, 0, 5, 0};
    const int lines[] = {0, 0, 0, 1, 1, 2};
    ASSERT_EQ(layout.chars.size(), 6u);  // the newline is not placed
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(layout.chars[i].origin.x, xs[i]) << i;
        EXPECT_EQ(layout.chars[i].line, lines[i]) << i;
        // The first baseline is 100 - 1 - 8 = 91, and each further line lies one pitch of 12
        // lower.
        EXPECT_FLOAT_EQ(layout.chars[i].origin.y, 91 - 12 * static_cast<float>(lines[i])) << i;
    }
    EXPECT_FLOAT_EQ(layout.height, 36);
    EXPECT_FLOAT_EQ(layout.width, 10);
}

struct AlignCase {
    TextAnchor anchor;
    float x;
    float baseline;
};

TEST(TextLayout, AlignmentOffsetsInsideTheRect) {
    // 100 × 100 rect, a 20-wide line in a 12-high line box (baseline 9 below its top).
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 91},    {TextAnchor::UpperCenter, 40, 91},  {TextAnchor::UpperRight, 80, 91},
        {TextAnchor::MiddleLeft, 0, 47},   {TextAnchor::MiddleCenter, 40, 47}, {TextAnchor::MiddleRight, 80, 47},
        {TextAnchor::LowerLeft, 0, 3},     {TextAnchor::LowerCenter, 40, 3},   {TextAnchor::LowerRight, 80, 3},
    };
    // Middle: the 12-high block has its top at (100 + 12) / 2 = 56, and 9 less is 47. Lower: the
    // top is at 12, so the baseline is 3. Horizontally the spare width is 80, used as 0, 40 or 80.
    for (const auto& c : cases) {
        TextSettings settings = Box(100, 100);
        settings.lineSpacing = 1.2f;
        settings.alignment = c.anchor;
        const auto layout = Lay("中文", settings);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, c.baseline) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.chars[1].origin.x, c.x + 10) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, EachLineAlignsOnItsOwnAndOffsetsSnapToPixels) {
    TextSettings settings = Box(100, 100);
    settings.lineSpacing = 1.2f;
    settings.alignment = TextAnchor::MiddleRight;
    const auto layout = Lay("中文 \n中", settings);  // the trailing space does not count
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, 80);
    EXPECT_FLOAT_EQ(layout.lines[1].x, 90);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, 53);  // block of 24 centred: top at 62
    // One pitch below the line above: 53 - 12 = 41.
    EXPECT_FLOAT_EQ(layout.lines[1].baseline, 41);

    settings.alignment = TextAnchor::UpperCenter;
    // Centring a 15-wide line leaves 85 / 2 = 42.5, which is snapped up to 43.
    EXPECT_FLOAT_EQ(Lay("中a", settings).lines[0].x, 43);  // 42.5 at one pixel per unit
    settings.pixelsPerUnit = 2;
    // With two pixels per unit, 42.5 units is 85 whole pixels, so nothing needs to move.
    EXPECT_FLOAT_EQ(Lay("中a", settings).lines[0].x, 42.5f);
}

TEST(TextLayout, LinesBeyondTheRectAreStillLaidOut) {
    TextSettings settings = Box(20, 30);
    const auto layout = Lay("一二三四五六七八九十", settings);
    ASSERT_EQ(layout.lines.size(), 5u);
    EXPECT_EQ(layout.chars.size(), 10u);
    // Five lines of two glyphs are taller than the 30-high rect; the layout neither drops nor
    // squeezes them, and the last ones fall below the bottom edge at y = 0.
    EXPECT_LT(layout.lines.back().baseline, 0);
    // The spacing is left at its default here, which gives a pitch of 12.5 for font size 10.
    EXPECT_FLOAT_EQ(layout.height, 5 * 12.5f);
}

TEST(TextLayout, TransparentTailKeepsEveryPositionOfTheVisibleText) {
    const std::u32string full = U"考场里很安静，只听见笔尖的声音。窗外 wind and rain 响，大家都没抬头。";
    TextSettings settings = Box(60, 200);
    settings.alignment = TextAnchor::MiddleCenter;
    FakeMetrics metrics(settings.fontSize);
    const auto reference = LayOutText(ParseRichText(full, Color::White()), settings, metrics);
    const std::u32string tag = U"<color=#00000000>";
    // The tag is tried at each position, both ends included: at 0 the whole text is hidden, at
    // full.size() nothing is. Spots inside a word or before punctuation matter most, because
    // breaking only the visible part there would make words jump between lines as more is
    // revealed.
    for (size_t revealed = 0; revealed <= full.size(); ++revealed) {
        const std::u32string typed = full.substr(0, revealed) + tag + full.substr(revealed);
        const auto layout = LayOutText(ParseRichText(typed, Color::White()), settings, metrics);
        ASSERT_EQ(layout.chars.size(), reference.chars.size()) << revealed;
        ASSERT_EQ(layout.lines.size(), reference.lines.size()) << revealed;
        for (size_t i = 0; i < layout.chars.size(); ++i) {
            // Compared exactly and not within a tolerance, since even a small shift would count as
            // movement.
            EXPECT_EQ(layout.chars[i].origin, reference.chars[i].origin) << revealed << " " << i;
            EXPECT_EQ(layout.chars[i].color.a, i < revealed ? 1.0f : 0.0f) << revealed << " " << i;
        }
    }
}

TEST(TextLayout, InvalidUtf8LaysOutAsReplacementCharacters) {
    // The literal is split because "\xB8b" would be read as one long hex escape.
    const auto layout = Lay("a\xE4\xB8" "b\xFF", Box(100));
    ASSERT_EQ(layout.chars.size(), 4u);
    EXPECT_EQ(layout.chars[1].codePoint, kReplacementCharacter);
    EXPECT_EQ(layout.chars[2].codePoint, U'b');
    // The cut-off two-byte sequence decodes to one replacement character, so 'b' is at 2 when
    // counted in code points, though it is byte 3.
    EXPECT_EQ(layout.chars[2].sourceIndex, 2);
    EXPECT_EQ(layout.chars[3].codePoint, kReplacementCharacter);
}

}  // namespace
}  // namespace varunel
