#pragma once
// Which fonts text uses, for the whole process: the CJK font (a `--font` override, else the VARUNEL_FONT
// environment variable, else fontconfig's choice), the fallback for symbols it lacks, and the glyph cache
// every Text draws from. Frame thread only.

#include <optional>
#include <string>

#include "engine/text/FontFace.h"

namespace varunel {

class GlyphCache;

struct FontLookup {
    std::optional<FontFace> face;
    std::string source;  // "--font", "VARUNEL_FONT" or "fontconfig": where the face came from
    std::string error;   // set when no face was found
};

class Fonts {
public:
    // The message when no CJK font exists on the system, word for word.
    static constexpr const char* kNoCjkFont = "no CJK font found: install fonts-wqy-microhei or pass --font PATH";

    // From the app's `--font PATH`, before the first text is built; "" removes the override. A shared cache
    // built earlier is dropped, so call it between frames, never while a draw list points into the atlas.
    static void SetOverride(std::string path);
    // An override or VARUNEL_FONT that SDL_ttf cannot open is logged (naming the file and where it came
    // from) and the next source is tried; the error is kNoCjkFont when nothing is left.
    static FontLookup FindPrimary();
    // The fallback font, unless it is the primary itself.
    static std::optional<FontFace> FindFallback(const FontFace& primary);

    // Built on first use; null when no CJK font is found, which is logged once with kNoCjkFont.
    static GlyphCache* SharedCache();
    // Drops the shared cache (its atlas textures go with it); the next SharedCache() looks fonts up again.
    static void ResetShared();
};

}  // namespace varunel
