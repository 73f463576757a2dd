#include "engine/text/TextLayout.h"

#include <cmath>

#include "engine/text/LineBreak.h"

namespace varunel {

namespace {

// Widths equal up to rounding still fit: advances are sums of pixel fractions.
constexpr float kFitTolerance = 0.01f;

bool IsInvisibleControl(char32_t cp) { return (cp < 0x20 && cp != U'\t') || cp == 0x7F; }

// Spaces and controls at the end of a line take no width there and do not count as its text.
bool IsLineEndFiller(char32_t cp) { return IsBreakingSpace(cp) || IsInvisibleControl(cp); }

// Indices into the styled characters: [begin, contentEnd) is drawn and measured, [contentEnd, next) are
// the spaces (or the "\n") that close the line.
struct LineSpan {
    size_t begin, contentEnd, next;
};

float Snap(float value, float pixelsPerUnit) {
    return pixelsPerUnit > 0 ? std::round(value * pixelsPerUnit) / pixelsPerUnit : value;
}

}  // namespace

TextLayoutResult LayOutText(const StyledText& text, const TextSettings& settings, GlyphMetrics& metrics) {
    const auto& chars = text.chars;
    const size_t n = chars.size();

    // prefix[k] is the advance of characters [0, k).
    std::vector<float> prefix(n + 1, 0.0f);
    const float spaceAdvance = metrics.Advance(U' ');
    for (size_t k = 0; k < n; ++k) {
        const char32_t cp = chars[k].codePoint;
        float advance = 0;
        if (cp == U'\t') advance = 4 * spaceAdvance;
        else if (!IsInvisibleControl(cp)) advance = metrics.Advance(cp);
        prefix[k + 1] = prefix[k] + advance;
    }
    auto width = [&](size_t a, size_t b) { return prefix[b] - prefix[a]; };
    auto contentEnd = [&](size_t begin, size_t end) {
        while (end > begin && IsLineEndFiller(chars[end - 1].codePoint)) --end;
        return end;
    };

    // Greedy breaking: fill each line and, on overflow, go back to the last allowed break; a line with
    // no allowed break is cut before the character that does not fit.
    std::vector<LineSpan> spans;
    const float maxWidth = settings.size.x + kFitTolerance;
    size_t start = 0;
    size_t lastBreak = 0;  // 0 or <= start means none on this line
    for (size_t k = 0; k < n; ++k) {
        const char32_t cp = chars[k].codePoint;
        if (cp == U'\n') {
            spans.push_back({start, contentEnd(start, k), k + 1});
            start = k + 1;
            lastBreak = 0;
            continue;
        }
        if (k > start && IsBreakAllowed(chars[k - 1].codePoint, cp)) lastBreak = k;
        if (!settings.wrap || IsBreakingSpace(cp) || k == start || width(start, k + 1) <= maxWidth) continue;
        const size_t cut = lastBreak > start ? lastBreak : k;
        spans.push_back({start, contentEnd(start, cut), cut});
        start = cut;
        lastBreak = 0;
        // What follows the break still overflows only when it is one word longer than the line: that word
        // is cut by character, before k (everything before k fitted on the longer line just closed).
        if (start < k && width(start, k + 1) > maxWidth) {
            spans.push_back({start, contentEnd(start, k), k});
            start = k;
        }
    }
    spans.push_back({start, contentEnd(start, n), n});

    TextLayoutResult result;
    const float pitch = settings.fontSize * settings.lineSpacing;
    const float ascent = metrics.Ascent();
    const float halfLeading = (pitch - ascent - metrics.Descent()) / 2;
    result.height = pitch * static_cast<float>(spans.size());
    // The block of lines sits in the rectangle's free height, each line in its free width, by the alignment.
    const Vector2 align = AlignmentFraction(settings.alignment);
    const float blockTop = settings.size.y * align.y + result.height * (1 - align.y);

    auto sourceAt = [&](size_t k) { return k < n ? chars[k].sourceIndex : text.sourceLength; };
    result.lines.reserve(spans.size());
    result.chars.reserve(n);
    for (size_t li = 0; li < spans.size(); ++li) {
        const LineSpan& span = spans[li];
        TextLine line;
        line.begin = sourceAt(span.begin);
        line.end = span.contentEnd > span.begin ? chars[span.contentEnd - 1].sourceIndex + 1 : line.begin;
        line.width = width(span.begin, span.contentEnd);
        const float slack = settings.size.x - line.width;
        line.x = Snap(slack * align.x, settings.pixelsPerUnit);
        const float lineTop = blockTop - pitch * static_cast<float>(li);
        line.baseline = Snap(lineTop - halfLeading - ascent, settings.pixelsPerUnit);
        result.width = std::max(result.width, line.width);

        for (size_t k = span.begin; k < span.next; ++k) {
            const char32_t cp = chars[k].codePoint;
            if (IsInvisibleControl(cp)) continue;
            PlacedChar placed;
            placed.codePoint = cp;
            placed.sourceIndex = chars[k].sourceIndex;
            placed.line = static_cast<int>(li);
            placed.origin = {line.x + width(span.begin, k), line.baseline};
            placed.advance = width(k, k + 1);
            placed.color = chars[k].color;
            result.chars.push_back(placed);
        }
        result.lines.push_back(line);
    }
    return result;
}

}  // namespace varunel
