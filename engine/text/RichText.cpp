/*
 * Turns a marked-up string into a flat list of coloured characters in one pass. ParseRichText
 * keeps a stack of open colours: MatchOpenTag, which relies on ParseHexColor, pushes one, and a
 * closing tag pops one. Whatever is not consumed as a tag is emitted with the current colour and
 * its source index.
 */
#include "engine/text/RichText.h"

namespace varunel {

namespace {

constexpr std::u32string_view kOpenPrefix = U"<color=";
constexpr std::u32string_view kClose = U"</color>";

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

// The opening tag starting at `at`, if it is a well-formed one: its colour and its length in code points.
struct OpenTag {
    Color color;
    size_t length;
};

std::optional<OpenTag> MatchOpenTag(std::u32string_view text, size_t at) {
    // substr shortens itself near the end of the text, so a cut-off tag simply fails to match.
    if (text.substr(at, kOpenPrefix.size()) != kOpenPrefix) return std::nullopt;
    const size_t valueStart = at + kOpenPrefix.size();
    const size_t close = text.find(U'>', valueStart);
    // A colour value is at most 9 code points; looking further would swallow text after a stray '<'.
    if (close == std::u32string_view::npos || close - valueStart > 9) return std::nullopt;
    const auto color = ParseHexColor(text.substr(valueStart, close - valueStart));
    if (!color) return std::nullopt;
    // The length covers the closing '>': `<color=#FF0000>` gives 7 + 7 + 1 = 15.
    return OpenTag{*color, close + 1 - at};
}

}  // namespace

std::optional<Color> ParseHexColor(std::u32string_view hex) {
    // Only these two sizes pass, so the digits after '#' come in whole pairs and hex[i + 1] below
    // stays in range.
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != U'#') return std::nullopt;
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, channel = 0; i < hex.size(); i += 2, ++channel) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" becomes 8 * 16 + 0 = 128, about 0.502.
        channels[channel] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

StyledText ParseRichText(std::u32string_view text, Color baseColor, bool richText) {
    StyledText result;
    result.sourceLength = static_cast<int>(text.size());
    auto& out = result.chars;
    out.reserve(text.size());
    std::vector<Color> stack;
    bool hiddenToEnd = false;
    auto current = [&] {
        if (stack.empty()) return baseColor;
        Color c = stack.back();
        // Only the innermost tag's alpha counts, not those of enclosing tags: 0.5 under a base
        // alpha of 0.5 gives 0.25.
        c.a *= baseColor.a;
        return c;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == U'<') {
            if (auto tag = MatchOpenTag(text, i)) {
                stack.push_back(tag->color);
                // Never reset, so closing the tag does not bring later text back. The exact
                // comparison works because "00" parses to exactly 0.
                if (tag->color.a == 0) hiddenToEnd = true;
                i += tag->length;
                continue;
            }
            if (!stack.empty() && text.substr(i, kClose.size()) == kClose) {
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        Color color = current();
        if (hiddenToEnd) color.a = 0;
        out.push_back({text[i], color, static_cast<int>(i)});
        ++i;
    }
    return result;
}

}  // namespace varunel
