#pragma once
// Line breaking and placement of a styled string inside a rectangle, independent of any font file: the
// font enters through `GlyphMetrics`, so the rules are tested with made-up advances. Results are in design
// units relative to the rectangle's lower-left corner, y up.
//
// Vertical model: every line is a box `fontSize × lineSpacing` high; the font's ascent + descent sit centred
// in it, so one line of 1.25 spacing has the same room above and below its glyphs. Lines that fall outside
// the rectangle are still laid out (masks clip them); a glyph wider than the line goes on a line of its own.

#include <vector>

#include "engine/core/Math.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAnchor.h"

namespace varunel {

// Advances and vertical extents of one font at one size, in design units.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t codePoint) = 0;
    // Height above the baseline.
    virtual float Ascent() = 0;
    // Depth below the baseline, as a positive number.
    virtual float Descent() = 0;
};

struct TextSettings {
    Vector2 size{100, 100};  // the rectangle to fill
    float fontSize = 44;
    float lineSpacing = 1.25f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        // false: only "\n" ends a line, lines run past the right edge
    float pixelsPerUnit = 1; // the canvas scale; line origins snap to its pixel grid
};

// One character placed on a line (spaces included; "\n" and "\r" are not placed).
struct PlacedChar {
    char32_t codePoint = 0;
    int sourceIndex = 0;
    int line = 0;
    Vector2 origin;  // pen position on the baseline
    float advance = 0;
    Color color{};
};

struct TextLine {
    int begin = 0;    // source code point of the first character
    int end = 0;      // one past the last non-space character; == begin for an empty line
    float width = 0;  // without the spaces it ends with
    float x = 0;      // left edge after alignment
    float baseline = 0;
};

struct TextLayoutResult {
    std::vector<PlacedChar> chars;
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // lines × fontSize × lineSpacing
};

TextLayoutResult LayOutText(const StyledText& text, const TextSettings& settings, GlyphMetrics& metrics);

}  // namespace varunel
