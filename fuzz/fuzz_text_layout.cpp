// Arbitrary bytes as a text string with colour tags, laid out in a rectangle whose width, alignment and
// wrapping come from the first bytes. Round numbers stand in for a font, so no font file is needed.
//
// Checked beyond "no crash": decoding then encoding then decoding is stable; placed characters keep
// increasing source positions inside the string; lines follow one another; with wrapping, a line wider than
// the rectangle holds a single character.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/text/LineBreak.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using namespace varunel;

class RoundMetrics : public GlyphMetrics {
public:
    float Advance(char32_t cp) override { return IsCjk(cp) ? 10.0f : 5.0f; }
    float Ascent() override { return 8; }
    float Descent() override { return 2; }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    TextSettings settings;
    settings.size = {static_cast<float>(input.ConsumeIntegralInRange(0, 200)), 100};
    settings.fontSize = 10;
    settings.alignment = static_cast<TextAnchor>(input.ConsumeIntegralInRange(0, kEnumCount<TextAnchor> - 1));
    settings.wrap = input.ConsumeBool();
    const bool rich = input.ConsumeBool();
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const std::u32string decoded = DecodeUtf8(bytes);
    Check(DecodeUtf8(EncodeUtf8(decoded)) == decoded);

    const StyledText styled = ParseRichText(decoded, Color::White(), rich);
    Check(styled.sourceLength == static_cast<int>(decoded.size()));
    RoundMetrics metrics;
    const TextLayoutResult layout = LayOutText(styled, settings, metrics);

    int previous = -1;
    for (const PlacedChar& c : layout.chars) {
        Check(c.sourceIndex > previous && c.sourceIndex < styled.sourceLength);
        Check(decoded[static_cast<std::size_t>(c.sourceIndex)] == c.codePoint);
        Check(c.line >= 0 && c.line < static_cast<int>(layout.lines.size()));
        previous = c.sourceIndex;
    }
    int lineStart = 0;
    for (const TextLine& line : layout.lines) {
        Check(line.begin >= lineStart && line.end >= line.begin && line.end <= styled.sourceLength);
        lineStart = line.end;
    }
    if (settings.wrap) {
        for (std::size_t li = 0; li < layout.lines.size(); ++li) {
            if (layout.lines[li].width <= settings.size.x + 0.01f) continue;
            int inked = 0;
            for (const PlacedChar& c : layout.chars) {
                inked += c.line == static_cast<int>(li) && !IsBreakingSpace(c.codePoint);
            }
            Check(inked == 1);
        }
    }
    return 0;
}
