/*
 * Tests the reader that pulls text labels out of an SVG document, with their position, size,
 * colour, anchor and style, together with the size of the document's view. The tests wrap small
 * fragments in an svg element, parse them and compare the labels in document order. Labels that
 * cannot be placed are left out without stopping the rest.
 */
#include "engine/render/SvgText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varunel {
namespace {

// The size argument is pasted into the opening tag as raw attributes, so a test can leave out the
// viewBox or write it differently.
std::string Doc(const std::string& body, const std::string& size = R"~(width="800" height="500" viewBox="0 0 800 500")~") {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" )~" + size + ">\n" + body + "\n</svg>\n";
}

TEST(SvgText, ReadsEachLabelWithItsPlaceSizeColourAndAnchor) {
    const SvgTextLabels parsed = ParseSvgTextLabels(Doc(
        R"~(<rect x="0" y="0" width="800" height="500" fill="#F7F1E3"/>
<text x="156.0" y="52.0" font-family="WenQuanYi Micro Hei, sans-serif" font-size="32" fill="#2B2B2B" text-anchor="start">成绩</text>
<text x="400" y="250" font-size="40" fill="#c8102e" fill-opacity="0.5" text-anchor="middle" font-style="italic">v<tspan>₀</tspan></text>
<text x='790' y='452' font-size='28' fill='#fff' text-anchor='end' font-weight="700">A &amp; B &lt;1&gt; &#176;&#x2192;</text>)~"));
    EXPECT_FLOAT_EQ(parsed.viewWidth, 800);
    EXPECT_FLOAT_EQ(parsed.viewHeight, 500);
    // The background rect yields no label, so three text elements give three labels.
    ASSERT_EQ(parsed.labels.size(), 3u);

    const SvgTextLabel& first = parsed.labels[0];
    EXPECT_EQ(first.text, "成绩");
    EXPECT_FLOAT_EQ(first.x, 156);
    EXPECT_FLOAT_EQ(first.y, 52);
    EXPECT_FLOAT_EQ(first.fontSize, 32);
    EXPECT_EQ((std::vector<int>{first.r, first.g, first.b, first.a}), (std::vector<int>{0x2B, 0x2B, 0x2B, 255}));
    EXPECT_EQ(first.anchor, SvgTextAnchor::Start);

    const SvgTextLabel& second = parsed.labels[1];
    EXPECT_EQ(second.text, "v₀");  // a tspan's text joins its parent's
    EXPECT_EQ(second.anchor, SvgTextAnchor::Middle);
    EXPECT_TRUE(second.italic);
    // The alpha comes from fill-opacity: 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ((std::vector<int>{second.r, second.g, second.b, second.a}), (std::vector<int>{0xC8, 0x10, 0x2E, 128}));

    const SvgTextLabel& third = parsed.labels[2];
    // Covers named entities as well as numeric ones, decimal (176 is the degree sign) and
    // hexadecimal (2192 is the arrow). This label also mixes single and double quotes around its
    // attributes.
    EXPECT_EQ(third.text, "A & B <1> °→");
    EXPECT_EQ(third.anchor, SvgTextAnchor::End);
    EXPECT_TRUE(third.bold);
    // In the short form #fff each digit is doubled, so f becomes ff, or 255.
    EXPECT_EQ((std::vector<int>{third.r, third.g, third.b}), (std::vector<int>{255, 255, 255}));
}

TEST(SvgText, SkipsWhatItCannotPlaceAndSurvivesBrokenDocuments) {
    struct Case {
        const char* what;
        std::string svg;
        std::vector<std::string> texts;
    };
    // A skipped label must not take its neighbours with it, so several cases put a good label
    // after the bad one. In the first, skipping has to end with the transformed group's closing
    // tag. The last two expect an empty result, not a failure.
    const std::vector<Case> cases = {
        {"labels in a transformed group are left out, later ones kept",
         Doc(R"~(<g transform="rotate(30)"><text x="1" y="2">turned</text></g><g><text x="1" y="2">plain</text></g>)~"),
         {"plain"}},
        {"a label with its own transform is left out",
         Doc(R"~(<text x="1" y="2" transform="rotate(90)">up</text><text x="1" y="2">flat</text>)~"), {"flat"}},
        {"white space collapses; an empty label is dropped",
         Doc("<text x=\"1\" y=\"2\">  two\n   words </text><text x=\"1\" y=\"2\">   </text>"), {"two words"}},
        {"comments hide labels", Doc(R"~(<!-- <text x="1" y="2">hidden</text> --><text x="1" y="2">shown</text>)~"),
         {"shown"}},
        {"an unclosed label ends the reading", Doc(R"~(<text x="1" y="2">cut)~"), {}},
        {"no svg element", "<html><text>x</text></html>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> texts;
        for (const SvgTextLabel& label : ParseSvgTextLabels(c.svg).labels) texts.push_back(label.text);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(SvgText, TheSizeComesFromTheViewBoxElseWidthAndHeight) {
    // The viewBox wins over the width of 10, and its numbers may be separated by commas as well as
    // spaces.
    EXPECT_FLOAT_EQ(ParseSvgTextLabels(Doc("", R"~(width="10" height="20" viewBox="0,0,300,150")~")).viewWidth, 300);
    const SvgTextLabels sized = ParseSvgTextLabels(Doc("", R"~(width="640" height="480")~"));
    EXPECT_FLOAT_EQ(sized.viewWidth, 640);
    EXPECT_FLOAT_EQ(sized.viewHeight, 480);
}

}  // namespace
}  // namespace varunel
