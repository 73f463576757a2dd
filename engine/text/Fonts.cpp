/*
 * Picks the font for text and keeps one process-wide state: the override path, the shared glyph
 * cache and a flag for a failed search. SharedCache runs FindPrimary, then FindFallback, and
 * builds a FontSet and GlyphCache from the result. SetOverride and ResetShared clear that result,
 * so the next SharedCache call searches again.
 */
#include "engine/text/Fonts.h"

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/text/FontFinder.h"
#include "engine/text/FontSet.h"
#include "engine/text/GlyphCache.h"

namespace varunel {

namespace {

struct SharedState {
    std::string overridePath;
    std::unique_ptr<GlyphCache> cache;
    bool missing = false;
};

SharedState& State() {
    static SharedState state;
    return state;
}

// A user-given font path: usable, or logged with where it came from.
std::optional<FontFace> Vet(const std::string& path, const char* source) {
    const FontFace face{path, 0};
    std::string why;
    if (FontSet::CanOpen(face, &why)) return face;
    Log::Error("font " + path + " (from " + source + ") cannot be opened: " + why +
               "; looking for a system CJK font instead");
    return std::nullopt;
}

}  // namespace

void Fonts::SetOverride(std::string path) {
    State().overridePath = std::move(path);
    // Also clears a remembered failure, so a new path gets its chance after an earlier search
    // found nothing.
    ResetShared();
}

FontLookup Fonts::FindPrimary() {
    FontLookup lookup;
    auto found = [&](std::optional<FontFace> face, const char* source) {
        if (!face) return false;
        lookup.face = std::move(face);
        lookup.source = source;
        return true;
    };
    // An empty path skips Vet, so nothing is logged when no override was given.
    if (const std::string& path = State().overridePath; !path.empty() && found(Vet(path, "--font"), "--font")) {
        return lookup;
    }
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VARUNEL_FONT"); env && *env && found(Vet(env, "VARUNEL_FONT"), "VARUNEL_FONT")) {
        return lookup;
    }
    if (found(FindCjkFont(), "fontconfig")) return lookup;
    lookup.error = kNoCjkFont;
    return lookup;
}

std::optional<FontFace> Fonts::FindFallback(const FontFace& primary) {
    auto fallback = FindFallbackFont();
    if (fallback && *fallback == primary) return std::nullopt;
    return fallback;
}

GlyphCache* Fonts::SharedCache() {
    SharedState& state = State();
    // After a failed search the cache is null, so this returns null without searching or logging
    // again.
    if (state.cache || state.missing) return state.cache.get();
    const FontLookup primary = FindPrimary();
    if (!primary.face) {
        Log::Error(primary.error);
        state.missing = true;  // asked again only after SetOverride or ResetShared
        return nullptr;
    }
    Log::Info("text font: " + primary.face->path + " (from " + primary.source + ")");
    auto fonts = std::make_unique<FontSet>(*primary.face, FindFallback(*primary.face));
    state.cache = std::make_unique<GlyphCache>(std::move(fonts));
    return state.cache.get();
}

void Fonts::ResetShared() {
    State().cache.reset();
    State().missing = false;
}

}  // namespace varunel
