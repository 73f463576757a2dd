#pragma once
// Typing a text out: the first characters shown, the rest kept in place but transparent, so nothing already
// shown moves as more appears. Colour markup counts as no characters and stays intact.

#include <string>
#include <string_view>

namespace varunel {

// The characters of `richText` a reader sees, colour tags taken out (code points).
int VisibleLength(std::string_view richText);
// `richText` with only its first `count` visible characters shown; all of it for a count at or past its
// length, none for a count at or below 0.
std::string RevealFirst(std::string_view richText, int count);

}  // namespace varunel
