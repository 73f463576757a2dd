#pragma once
// Colour markup inside a text string: `<color=#RRGGBB>` and `<color=#RRGGBBAA>` open a colour (tags nest),
// `</color>` returns to the enclosing one. Anything else that looks like a tag, and a `</color>` with
// nothing open, is ordinary text. A colour whose alpha is 00 hides everything after it to the end of the
// string, whatever tags follow, while the hidden characters keep their place in the layout: a typewriter
// reveals text by wrapping the unrevealed tail in `<color=#00000000>` and nothing already shown moves.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

// One character to lay out, with its colour and where it came from.
struct StyledChar {
    char32_t codePoint = 0;
    Color color{};
    int sourceIndex = 0;  // code point index in the original string, tags included
};

// A parsed string: the characters left once tags are taken out, and the original length in code points
// (where a line that starts after the last character begins).
struct StyledText {
    std::vector<StyledChar> chars;
    int sourceLength = 0;
};

// With `richText` false every character is literal and takes `baseColor`. A tag's colour replaces the base
// colour's red, green and blue; its alpha is multiplied by the base alpha, so fading a text fades its
// coloured parts too.
StyledText ParseRichText(std::u32string_view text, Color baseColor, bool richText = true);

// `#RRGGBB` or `#RRGGBBAA` (either case) as a colour; anything else is nullopt.
std::optional<Color> ParseHexColor(std::u32string_view hex);

}  // namespace varunel
