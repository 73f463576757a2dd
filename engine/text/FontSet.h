#pragma once
// The opened fonts text is drawn with: the primary (CJK) font and an optional fallback, each opened with
// SDL2_ttf once per pixel size. Font files are read into memory once and every size reads glyphs from
// there (through the file, each new glyph cost a few seeks and reads). Not thread-safe; text is built on
// the frame thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/FontFace.h"

struct _TTF_Font;

namespace varunel {

enum class FontSlot : std::uint8_t { Primary, Fallback };

class FontSet {
public:
    // Opens nothing yet; faces open on first use at each size.
    FontSet(FontFace primary, std::optional<FontFace> fallback);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Whether SDL2_ttf can open `face`; `error` says why not. Used to vet a font override before use.
    static bool CanOpen(const FontFace& face, std::string* error);

    // The font at `pixelSize` (em size in pixels), opened on first request; null when the file fails to
    // open (logged once per slot) or when the slot has no font.
    _TTF_Font* Get(FontSlot slot, int pixelSize);
    // The font that draws `codePoint`: the primary when it has the glyph, else the fallback when that has
    // it, else the primary (which draws its missing-glyph box). Decided once per code point.
    FontSlot SlotFor(char32_t codePoint);

    const FontFace& primary() const { return primary_; }
    const std::optional<FontFace>& fallback() const { return fallback_; }

private:
    bool Provides(FontSlot slot, char32_t codePoint);
    // The file's bytes, read on first use; empty when it cannot be read.
    const std::vector<std::uint8_t>& Data(FontSlot slot, const FontFace& face);

    FontFace primary_;
    std::optional<FontFace> fallback_;
    bool initialised_ = false;
    bool failed_[2] = {false, false};
    std::vector<std::uint8_t> data_[2];
    std::map<std::pair<FontSlot, int>, _TTF_Font*> open_;
    std::unordered_map<char32_t, FontSlot> slots_;
};

}  // namespace varunel
