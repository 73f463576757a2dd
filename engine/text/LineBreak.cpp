#include "engine/text/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace varunel {

namespace {

struct Range {
    char32_t first, last;
};

constexpr Range kCjkRanges[] = {
    {0x1100, 0x11FF},    // hangul jamo
    {0x2E80, 0x2FDF},    // radicals
    {0x2FF0, 0x303F},    // description characters, CJK symbols and punctuation
    {0x3040, 0x31FF},    // kana, bopomofo, hangul compatibility, kanbun, strokes
    {0x3200, 0x4DBF},    // enclosed, compatibility, extension A
    {0x4E00, 0x9FFF},    // unified ideographs
    {0xA000, 0xA4CF},    // yi
    {0xAC00, 0xD7AF},    // hangul syllables
    {0xF900, 0xFAFF},    // compatibility ideographs
    {0xFE10, 0xFE1F},    // vertical forms
    {0xFE30, 0xFE4F},    // compatibility forms
    {0xFE50, 0xFE6F},    // small forms
    {0xFF00, 0xFFEF},    // full-width and half-width forms
    {0x20000, 0x3FFFF},  // supplementary ideographic planes
};

constexpr char32_t kClosing[] = {
    U'!', U'%', U')', U',', U'.', U':', U';', U'?', U']', U'}',
    U'\u00B7', U'\u2019', U'\u201D', U'\u2026', U'\u2030',  // · ’ ” … ‰
    U'\u3001', U'\u3002', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017',
    U'\u3019', U'\u301B', U'\u301E', U'\u301F',  // 、。〉》」』】〕〗〙〛〞〟
    U'\u30FB', U'\u30FC',  // ・ ー
    U'\uFF01', U'\uFF05', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D',
    U'\uFF5D', U'\uFF60', U'\uFF61', U'\uFF63', U'\uFF64',  // ！％），．：；？］｝｠｡｣､
};

constexpr char32_t kOpening[] = {
    U'(', U'[', U'{',
    U'\u2018', U'\u201C',  // ‘ “
    U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\u3018', U'\u301A',
    U'\u301D',  // 〈《「『【〔〖〘〚〝
    U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF5F', U'\uFF62', U'\uFFE5',  // （［｛｟｢￥
};

bool IsAsciiLetter(char32_t cp) { return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z'); }

}  // namespace

bool IsCjk(char32_t cp) {
    const auto* it = std::upper_bound(std::begin(kCjkRanges), std::end(kCjkRanges), cp,
                                      [](char32_t c, const Range& r) { return c < r.first; });
    return it != std::begin(kCjkRanges) && cp <= std::prev(it)->last;
}

bool IsBreakingSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }

bool IsClosingPunctuation(char32_t cp) { return std::binary_search(std::begin(kClosing), std::end(kClosing), cp); }

bool IsOpeningPunctuation(char32_t cp) { return std::binary_search(std::begin(kOpening), std::end(kOpening), cp); }

bool IsBreakAllowed(char32_t before, char32_t after) {
    if (IsBreakingSpace(after)) return false;  // spaces stay on the line they end
    if (IsBreakingSpace(before)) return true;
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before)) return false;
    // …… and —— are one mark each in Chinese and stay together.
    if (before == after && (before == U'\u2026' || before == U'\u2014')) return false;
    if (IsCjk(before) || IsCjk(after)) return true;
    if (before == U'\u2014' || after == U'\u2014') return true;
    return before == U'-' && IsAsciiLetter(after);
}

}  // namespace varunel
