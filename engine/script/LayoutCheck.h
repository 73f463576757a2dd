#pragma once
// Whether every text on the screen fits: its laid-out lines inside its own rectangle, and that rectangle
// inside the screen. Scene tests run it on each screen they reach, in each language and screen shape, so a
// text that is long in one language is caught before a player sees it run off an edge or get cut mid-glyph.
// Texts on or beneath an object carrying OverflowAllowed (a scrolling list, a marquee) are left out.
//
//     const auto overflows = FindTextOverflows(engine.world());
//     EXPECT_TRUE(overflows.empty()) << DescribeTextOverflows(overflows, "en");

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class World;

struct TextOverflow {
    enum class Past { Rectangle, Screen };

    std::string path;  // the text's object
    std::string text;  // its whole string, colour tags taken out
    Past past = Past::Rectangle;
    // Design units beyond the edges, both sides of an axis added: how much wider and higher it is than
    // the room it has.
    Vector2 amount;
};

// Every shown text (ScreenQueries.h) that overflows, in hierarchy order; a text past its rectangle is not
// also reported for the screen. Lays out texts whose fields changed since the last frame.
std::vector<TextOverflow> FindTextOverflows(const World& world);

// One line per overflow naming the object, the text, `language` and the amount; empty when none.
std::string DescribeTextOverflows(const std::vector<TextOverflow>& overflows, std::string_view language);

}  // namespace varunel
