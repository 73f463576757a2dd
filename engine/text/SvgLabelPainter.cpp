/*
 * Draws SVG text labels onto an SDL surface with SDL_ttf, using a FontSet separate from the shared
 * glyph cache. Paint splits a label into runs by font, renders each run to its own surface, then
 * blits them side by side on one baseline. The blits wait until all runs are rendered because
 * anchoring needs the total width.
 */
#include "engine/text/SvgLabelPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/SvgText.h"
#include "engine/text/FontSet.h"
#include "engine/text/Fonts.h"
#include "engine/text/Utf8.h"

namespace varunel {

namespace {

// The painter's own fonts: the frame thread's FontSet is not shared across threads.
struct LabelFonts {
    // Paint holds this for its whole duration, covering the font search, the FontSet's caches and
    // the temporary style changes.
    std::mutex lock;
    bool looked = false;
    std::unique_ptr<FontSet> fonts;

    FontSet* Get() {
        if (!looked) {
            // Set before the search, so a failed one is not repeated. The choice then stays for
            // good: a font override set after the first label does not reach this painter.
            looked = true;
            const FontLookup primary = Fonts::FindPrimary();
            if (primary.face) fonts = std::make_unique<FontSet>(*primary.face, Fonts::FindFallback(*primary.face));
        }
        return fonts.get();
    }
};

LabelFonts& Shared() {
    static LabelFonts shared;
    return shared;
}

struct Run {
    FontSlot slot;
    std::string text;
};

// Splits a label into runs that one font draws.
std::vector<Run> Runs(FontSet& fonts, const std::string& text) {
    std::vector<Run> runs;
    for (const char32_t cp : DecodeUtf8(text)) {
        const FontSlot slot = fonts.SlotFor(cp);
        // A new run starts only when the font changes, so neighbouring characters of one font are
        // rendered together.
        if (runs.empty() || runs.back().slot != slot) runs.push_back({slot, {}});
        AppendUtf8(runs.back().text, cp);
    }
    return runs;
}

void Paint(SDL_Surface& target, const SvgTextLabel& label, float scale) {
    LabelFonts& shared = Shared();
    std::lock_guard guard(shared.lock);
    FontSet* fonts = shared.Get();
    if (fonts == nullptr) return;
    // Never below 1 pixel: size 12 at scale 1.5 gives 18, while 0.3 would round to 0 and becomes
    // 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
    const int style = (label.italic ? TTF_STYLE_ITALIC : 0) | (label.bold ? TTF_STYLE_BOLD : 0);
    // Rendered fully opaque; the label's alpha is applied once, at the blit.
    const SDL_Color colour{label.r, label.g, label.b, 255};

    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0;
    for (const Run& run : Runs(*fonts, label.text)) {
        TTF_Font* font = fonts->Get(run.slot, pixelSize);
        // A run whose font won't open is left out and takes no width; the others are still drawn.
        if (font == nullptr) continue;
        TTF_SetFontStyle(font, style);
        SDL_Surface* piece = TTF_RenderUTF8_Blended(font, run.text.c_str(), colour);
        // The font stays open in the set for later labels, so the style must not carry over.
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        if (piece == nullptr) continue;
        pieces.push_back({piece, TTF_FontAscent(font)});
        width += piece->w;
        ascent = std::max(ascent, TTF_FontAscent(font));
    }
    float left = label.x * scale;
    // With x at 100 and a width of 40, Middle starts at 80 and End at 60.
    if (label.anchor == SvgTextAnchor::Middle) left -= static_cast<float>(width) / 2;
    if (label.anchor == SvgTextAnchor::End) left -= static_cast<float>(width);
    int x = static_cast<int>(std::lround(left));
    const int baseline = static_cast<int>(std::lround(label.y * scale));
    for (const Piece& piece : pieces) {
        SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(piece.surface, label.a);
        // A surface's top row is its font's ascent line, so baseline 50 with ascent 16 puts it at
        // 34. Using each piece's own ascent lines up different fonts.
        SDL_Rect place{x, baseline - piece.ascent, piece.surface->w, piece.surface->h};
        SDL_BlitSurface(piece.surface, nullptr, &target, &place);
        // Advances by the surface's width, not place.w, which SDL_BlitSurface overwrites with the
        // clipped size.
        x += piece.surface->w;
        SDL_FreeSurface(piece.surface);
    }
}

}  // namespace

void InstallSvgLabelPainter() { SetSvgLabelPainter(Paint); }

}  // namespace varunel
