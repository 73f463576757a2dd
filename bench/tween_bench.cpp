// Costs of the tween and animation modules on their own: stepping value tweens, starting one, advancing
// tween players and animators. The whole frame with 200 tweens is BM_HeadlessFrame (engine_frame_bench.cpp).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenRunner.h"

namespace varunel {
namespace {

// One tween phase over N looping tweens, each on its own object; items/s counts tween steps.
void BM_TweenStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    GameObject& canvas = engine.world().CreateObject("Canvas");
    for (int i = 0; i < count; ++i) {
        RectTransform& rect = canvas.CreateChild("Item" + std::to_string(i)).rectTransform();
        if (i % 2 == 0) {
            Tween::AnchorPos(rect, {0, 40}, 0.5f).SetLoops(-1, LoopMode::Yoyo);
        } else {
            Tween::Scale(rect, 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopMode::Yoyo);
        }
    }
    engine.Step(1.0 / 60);  // the tweens' first frame is the one after their start
    TweenRunner& runner = engine.GetSystem<TweenRunner>();
    for (auto _ : state) runner.StepAll();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStep)->Arg(200)->Arg(2000);

// Starting a tween with a few settings (what a panel does on Show).
void BM_TweenStart(benchmark::State& state) {
    Engine engine;
    RectTransform& rect = engine.world().CreateObject("Panel").rectTransform();
    TweenRunner& runner = engine.GetSystem<TweenRunner>();
    int started = 0;
    for (auto _ : state) {
        Tween::AnchorPos(rect, {0, 0}, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f);
        if (++started == 1000) {
            state.PauseTiming();
            runner.KillAll();
            started = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TweenStart);

// One tween phase over N ping-ponging players with a slide and a scale track each.
void BM_TweenPlayerAdvance(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    GameObject& canvas = engine.world().CreateObject("Canvas");
    for (int i = 0; i < count; ++i) {
        TweenPlayer& player = canvas.CreateChild("Panel" + std::to_string(i)).AddComponent<TweenPlayer>();
        TweenTrack slide;
        slide.from = {0, -200};
        slide.ease = Ease::OutQuad;
        TweenTrack pop;
        pop.property = TweenProperty::Scale;
        pop.from = {0.8f, 0.8f};
        pop.to = {1, 1};
        pop.ease = Ease::OutBack;
        pop.start = 0.5f;
        player.tracks = {slide, pop};
        player.duration = 0.5f;
        player.style = TweenStyle::PingPong;
        player.PlayForward();
    }
    engine.Step(1.0 / 60);
    TweenRunner& runner = engine.GetSystem<TweenRunner>();
    for (auto _ : state) runner.StepAll();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPlayerAdvance)->Arg(200);

// One animator phase over N animators looping a clip with three tracks on the object and two children.
void BM_AnimatorAdvance(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    AnimatorController controller;
    AnimationClip clip{"idle", true, 1, {}};
    clip.tracks.push_back({"", AnimProperty::Scale, {{0, KeyValue::Of(Vector2{1, 1})}, {0.5f, KeyValue::Of(Vector2{1.1f, 1.1f})}, {1, KeyValue::Of(Vector2{1, 1})}}});
    clip.tracks.push_back({"A", AnimProperty::AnchoredPosition, {{0, KeyValue::Of(Vector2{0, 0})}, {1, KeyValue::Of(Vector2{0, 30})}}});
    clip.tracks.push_back({"B", AnimProperty::Active, {{0, KeyValue::Of(true)}, {0.5f, KeyValue::Of(false)}}});
    controller.clips.push_back(clip);
    controller.states.push_back({"idle", "", 1, ""});
    controller.defaultState = "idle";
    Engine engine;
    GameObject& canvas = engine.world().CreateObject("Canvas");
    for (int i = 0; i < count; ++i) {
        GameObject& desk = canvas.CreateChild("Desk" + std::to_string(i));
        desk.CreateChild("A");
        desk.CreateChild("B");
        desk.AddComponent<Animator>().SetController(controller);
        desk.SetActive(false);
        desk.SetActive(true);  // enters the default state
    }
    engine.Step(1.0 / 60);
    AnimatorRunner& runner = engine.GetSystem<AnimatorRunner>();
    for (auto _ : state) runner.AdvanceAll();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorAdvance)->Arg(100);

}  // namespace
}  // namespace varunel
