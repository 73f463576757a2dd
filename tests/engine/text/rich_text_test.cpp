/*
 * Turns short tagged strings into styled characters through ParseRichText and compares what
 * remains visible, and in which colour, with values worked out by hand. Parse goes from UTF-8 to
 * styled characters and Shown goes back to a plain string, so a tag wrongly kept or dropped
 * appears as a difference in text.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace varunel {
namespace {

constexpr Color kInk{0.2f, 0.2f, 0.2f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

std::u32string Shown(const StyledText& styled) {
    std::u32string out;
    for (const auto& c : styled.chars) out.push_back(c.codePoint);
    return out;
}

StyledText Parse(const char* utf8, Color base = kInk, bool rich = true) {
    return ParseRichText(DecodeUtf8(utf8), base, rich);
}

TEST(RichText, NestedTagsUseTheInnermostColourAndKeepSourcePositions) {
    const std::u32string source = U"a<color=#FF0000>b<color=#00ff00>c</color>d</color>e";
    const StyledText styled = ParseRichText(source, kInk);
    ASSERT_EQ(Shown(styled), U"abcde");
    const Color expected[] = {kInk, kRed, kGreen, kRed, kInk};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(styled.chars[i].color, expected[i]) << i;
        // The index counts code points of the source with its tags: the opening tag is 15 long, so
        // 'b', second on screen, must report 16.
        EXPECT_EQ(source[static_cast<size_t>(styled.chars[i].sourceIndex)], styled.chars[i].codePoint) << i;
    }
    EXPECT_EQ(styled.sourceLength, static_cast<int>(source.size()));
}

TEST(RichText, EightDigitTagsCarryAlphaThatTheBaseAlphaScales) {
    const StyledText styled = Parse("<color=#FF000080>x", Color{0, 0, 0, 0.5f});
    ASSERT_EQ(styled.chars.size(), 1u);
    EXPECT_FLOAT_EQ(styled.chars[0].color.r, 1);
    EXPECT_FLOAT_EQ(styled.chars[0].color.g, 0);
    // The tag replaces the base's RGB but its alpha is multiplied: 0x80 is 128, so 128/255 × 0.5
    // gives about 0.251.
    EXPECT_FLOAT_EQ(styled.chars[0].color.a, 128.0f / 255.0f * 0.5f);
}

TEST(RichText, UnknownAndMalformedTagsStayLiteral) {
    const char* literal[] = {
        "<b>x</b>",        "<color=red>x",      "<color=#12345>x",   "<color=#1234567>x",
        "<color=#GG0000>x", "<color=#FF0000 x",  "</color>x",        "a < b > c",
        "<COLOR=#FF0000>x", "<color=#FF0000FF0>x",
    };
    for (const char* text : literal) {
        const StyledText styled = Parse(text);
        EXPECT_EQ(Shown(styled), DecodeUtf8(text)) << text;
        for (const auto& c : styled.chars) EXPECT_EQ(c.color, kInk) << text;
    }
}

TEST(RichText, UnclosedTagColoursToTheEndAndExtraClosingIsLiteral) {
    const StyledText styled = Parse("a<color=#00FF00>bc</color></color>");
    // The first closing tag ends the green; the second finds nothing open and stays as eight
    // visible characters in the base colour.
    ASSERT_EQ(Shown(styled), U"abc</color>");
    EXPECT_EQ(styled.chars[0].color, kInk);
    EXPECT_EQ(styled.chars[1].color, kGreen);
    EXPECT_EQ(styled.chars[2].color, kGreen);
    EXPECT_EQ(styled.chars[3].color, kInk);

    const StyledText open = Parse("<color=#00FF00>\u4E2D\u6587");
    ASSERT_EQ(open.chars.size(), 2u);
    EXPECT_EQ(open.chars[1].color, kGreen);
}

TEST(RichText, TransparentTagHidesTheRestWhateverTagsFollow) {
    const StyledText styled = Parse("a<color=#00000000>b</color>c<color=#FF0000>d</color>e");
    ASSERT_EQ(Shown(styled), U"abcde");
    EXPECT_EQ(styled.chars[0].color, kInk);
    // Without this rule 'c', which follows the closing tag, would return to opaque ink.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(styled.chars[i].color.a, 0) << i;
}

TEST(RichText, OffLeavesTagsAsText) {
    const StyledText styled = Parse("<color=#FF0000>x</color>", kInk, false);
    EXPECT_EQ(Shown(styled), U"<color=#FF0000>x</color>");
    // Index 15 is the 'x', just past the 15 characters of the opening tag.
    EXPECT_EQ(styled.chars[15].color, kInk);
}

}  // namespace
}  // namespace varunel
