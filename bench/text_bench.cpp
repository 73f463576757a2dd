// Text layout figures: laying out a 200-character Chinese paragraph the first time (every glyph
// rasterised into a fresh atlas) and again (metrics and bitmaps from the cache), plus the preferred-width
// pass a layout group asks for.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/text/FontFinder.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/text/Utf8.h"

namespace varunel {
namespace {

const char* const kParagraph =
    "清晨六点，闹钟还没响，小林就醒了。窗外的天色刚刚发白，楼下早点摊的蒸笼冒着热气。"
    "他把准考证、身份证和两支黑色签字笔放进透明文件袋，又检查了一遍橡皮和尺子。"
    "妈妈煮了两个鸡蛋，说吃了能考一百分，他笑着摇头，还是全吃了。"
    "校门口挂着红色横幅，老师们站在两旁，轻轻拍着学生的肩膀。"
    "小林深吸一口气，走进教学楼，找到自己的座位，把文件袋放在桌角。"
    "铃声终于响起，监考老师拆开试卷袋，纸张的沙沙声像一阵细雨落在教室里。";

// Body text of a dialogue box: 44 units in a 984-unit-wide rectangle (the canvas minus its side margins).
TextSettings BodySettings() {
    TextSettings settings;
    settings.size = {984, 1200};
    settings.fontSize = 44;
    settings.lineSpacing = 1.25f;
    return settings;
}

std::unique_ptr<GlyphCache> FreshCache() {
    const auto cjk = FindCjkFont();
    if (!cjk) return nullptr;
    auto cache = std::make_unique<GlyphCache>(std::make_unique<FontSet>(*cjk, FindFallbackFont()));
    cache->Line(44);                     // opening the font files is start-up work, not layout
    cache->fonts().SlotFor(U'\u4E2D');
    return cache;
}

void BM_ParagraphFirstLayout(benchmark::State& state) {
    const StyledText text = ParseRichText(DecodeUtf8(kParagraph), Color::Black());
    int glyphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = FreshCache();
        if (!cache) {
            state.SkipWithError("no CJK font: run scripts/deps.sh");
            break;
        }
        state.ResumeTiming();
        const TextMesh mesh = BuildTextMesh(*cache, text, BodySettings());
        benchmark::DoNotOptimize(mesh.quads.data());
        glyphs = cache->rasterisedCount();
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
    state.counters["chars"] = static_cast<double>(text.chars.size());
    state.counters["glyphs_rasterised"] = glyphs;
}
BENCHMARK(BM_ParagraphFirstLayout)->Unit(benchmark::kMicrosecond);

void BM_ParagraphRepeatedLayout(benchmark::State& state) {
    auto cache = FreshCache();
    if (!cache) {
        state.SkipWithError("no CJK font: run scripts/deps.sh");
        return;
    }
    const std::u32string source = DecodeUtf8(kParagraph);
    BuildTextMesh(*cache, ParseRichText(source, Color::Black()), BodySettings());
    const int rasterised = cache->rasterisedCount();
    for (auto _ : state) {
        // What a typewriter tick costs: decode-free parse of the tagged string, layout, quads.
        const TextMesh mesh = BuildTextMesh(*cache, ParseRichText(source, Color::Black()), BodySettings());
        benchmark::DoNotOptimize(mesh.quads.data());
    }
    state.counters["lines"] = static_cast<double>(
        BuildTextMesh(*cache, ParseRichText(source, Color::Black()), BodySettings()).layout.lines.size());
    state.counters["new_glyphs"] = cache->rasterisedCount() - rasterised;
}
BENCHMARK(BM_ParagraphRepeatedLayout)->Unit(benchmark::kMicrosecond);

void BM_ParagraphPreferredWidth(benchmark::State& state) {
    auto cache = FreshCache();
    if (!cache) {
        state.SkipWithError("no CJK font: run scripts/deps.sh");
        return;
    }
    const StyledText text = ParseRichText(DecodeUtf8(kParagraph), Color::Black());
    TextSettings settings = BodySettings();
    settings.wrap = false;
    CachedGlyphMetrics metrics(*cache, settings.fontSize, settings.pixelsPerUnit);
    for (auto _ : state) {
        const TextLayoutResult layout = LayOutText(text, settings, metrics);
        benchmark::DoNotOptimize(layout.width);
    }
}
BENCHMARK(BM_ParagraphPreferredWidth)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varunel
