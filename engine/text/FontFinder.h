#pragma once
// Asks fontconfig for the system fonts text is drawn with. Lookups read the font database each time; the
// results are kept by `Fonts`, not here.

#include <optional>

#include "engine/text/FontFace.h"

namespace varunel {

// The CJK sans-serif font: WenQuanYi Micro Hei when installed, else the best match for Simplified Chinese
// that really covers common Chinese characters (fontconfig answers every query with *some* font).
std::optional<FontFace> FindCjkFont();

// A font for the symbols CJK fonts often lack (superscript and subscript digits and signs): DejaVu Sans
// when installed, else any font covering them.
std::optional<FontFace> FindFallbackFont();

}  // namespace varunel
