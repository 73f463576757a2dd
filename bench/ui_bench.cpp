// The UI gallery drawn offscreen at 1080 x 1920 (every widget and graphic on one screen):
//   - a typing frame: the typewriter line reveals one more character (the text is laid out again and the
//     whole frame is drawn);
//   - a fading frame: the fade card's group alpha moves under a tween (no mesh is rebuilt, the frame is
//     drawn);
//   - an idle frame: nothing changed, so the draw list is built and compared but nothing is rasterised;
//   - a scripted click on the counter button (press and release, two frames, through the input queue);
//   - loading the scene and drawing its first frame (SVG art and glyphs rendered for the first time).
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for medians.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppComponents.h"
#include "app/gallery/Typewriter.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ScriptParser.h"
#include "engine/script/ScriptRunner.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FadingGroup.h"

namespace varunel {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Gallery {
    Gallery() {
        RegisterAppComponents();  // the assets are the source tree's (the default without --assets)
        auto made = std::make_unique<OffscreenBackend>(Vector2Int{1080, 1920});
        backend = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        loaded = SceneManager::LoadSceneNow(engine->world(), "gallery").ok();
        if (!loaded) return;
        typewriter = engine->world().Find("Gallery/Panel/TypewriterLine")->GetComponent<Typewriter>();
        fadeCard = engine->world().Find("Gallery/Panel/FadeCard")->GetComponent<FadingGroup>();
        // Past the typewriter's line, so the screen starts at rest.
        for (int i = 0; i < 240; ++i) engine->Step(kFrame);
    }
    int drawn() const { return backend->rasterizer()->framesDrawn(); }

    OffscreenBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    Typewriter* typewriter = nullptr;
    FadingGroup* fadeCard = nullptr;
    bool loaded = false;
};

void BM_GalleryFrameTyping(benchmark::State& state) {
    Gallery g;
    if (!g.loaded) return state.SkipWithError("the gallery scene does not load");
    const int before = g.drawn();
    for (auto _ : state) {
        if (!g.typewriter->playing()) g.typewriter->Play();
        // One step of the typewriter per frame: every frame shows one more character.
        g.engine->Step(g.typewriter->secondsPerCodePoint);
    }
    state.counters["drawn_share"] = static_cast<double>(g.drawn() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GalleryFrameTyping)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameFading(benchmark::State& state) {
    Gallery g;
    if (!g.loaded) return state.SkipWithError("the gallery scene does not load");
    Tween::Fade(*g.fadeCard, 0.15f, 0.5f).SetLoops(-1, LoopMode::Yoyo);
    g.engine->Step(kFrame);
    const int before = g.drawn();
    for (auto _ : state) g.engine->Step(kFrame);
    state.counters["drawn_share"] = static_cast<double>(g.drawn() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GalleryFrameFading)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameIdle(benchmark::State& state) {
    Gallery g;
    if (!g.loaded) return state.SkipWithError("the gallery scene does not load");
    const int before = g.drawn();
    for (auto _ : state) g.engine->Step(kFrame);
    state.counters["drawn_share"] = static_cast<double>(g.drawn() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GalleryFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_GalleryScriptedClick(benchmark::State& state) {
    Gallery g;
    if (!g.loaded) return state.SkipWithError("the gallery scene does not load");
    const ScriptParseResult click = ParseScript("click Gallery/Panel/ClickButton");
    const ScriptOptions options;
    for (auto _ : state) {
        const ScriptResult r = ScriptRunner::Run(*g.engine, click.commands, options);
        if (!r) return state.SkipWithError(r.error.c_str());
    }
}
BENCHMARK(BM_GalleryScriptedClick)->Unit(benchmark::kMicrosecond);

void BM_GalleryLoadAndFirstFrame(benchmark::State& state) {
    RegisterAppComponents();
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>(std::make_unique<OffscreenBackend>(Vector2Int{1080, 1920}));
        if (!SceneManager::LoadSceneNow(engine->world(), "gallery")) return state.SkipWithError("no gallery");
        engine->Step(kFrame);
        state.PauseTiming();  // tearing the engine down is not part of the figure
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GalleryLoadAndFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varunel
