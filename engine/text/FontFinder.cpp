#include "engine/text/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

namespace varunel {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// 中 文 。 ，: a font without these is no use for Chinese text.
constexpr FcChar32 kCjkProbe[] = {0x4E2D, 0x6587, 0x3002, 0xFF0C};
// ⁺ ⁻ ₀ ₂: the characters the fallback font is there for.
constexpr FcChar32 kFallbackProbe[] = {0x207A, 0x207B, 0x2080, 0x2082};

template <size_t N>
bool Covers(FcPattern* font, const FcChar32 (&probe)[N]) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || charset == nullptr) return false;
    for (FcChar32 c : probe) {
        if (!FcCharSetHasChar(charset, c)) return false;
    }
    return true;
}

std::optional<FontFace> FaceOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFace{reinterpret_cast<const char*>(file), index};
}

PatternPtr MakePattern(const char* family, const char* lang) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    if (lang) FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// The best match when it covers `probe`, else the first font in fontconfig's preference order that does.
// FcInit once per process; fontconfig's own tables are released at exit (without FcFini its parsed
// configuration shows up as a leak in sanitizer runs).
bool InitFontconfig() {
    static const bool ok = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ok;
}

template <size_t N>
std::optional<FontFace> FindCovering(const char* family, const char* lang, const FcChar32 (&probe)[N]) {
    if (!InitFontconfig()) return std::nullopt;
    PatternPtr pattern = MakePattern(family, lang);
    if (!pattern) return std::nullopt;
    FcResult result = FcResultNoMatch;
    PatternPtr best(FcFontMatch(nullptr, pattern.get(), &result));
    if (best && Covers(best.get(), probe)) return FaceOf(best.get());
    FontSetPtr sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) return std::nullopt;
    for (int i = 0; i < sorted->nfont; ++i) {
        if (Covers(sorted->fonts[i], probe)) {
            if (auto face = FaceOf(sorted->fonts[i])) return face;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<FontFace> FindCjkFont() { return FindCovering("WenQuanYi Micro Hei", "zh-cn", kCjkProbe); }

std::optional<FontFace> FindFallbackFont() { return FindCovering("DejaVu Sans", nullptr, kFallbackProbe); }

}  // namespace varunel
