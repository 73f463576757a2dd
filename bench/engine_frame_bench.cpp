// Frame cost of the engine running headless, and the cost of starting and resuming tasks.
//
// The frame world is built by BuildFrameWorld below; modules add their own load to it (running tweens,
// animators, layouts) so that the frame benchmark keeps measuring a realistic whole frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace varunel {
namespace {

// A per-frame check of the kind panels run (timers counting down in game time).
class Ticker : public Behaviour {
public:
    float timer = 10;
    int refreshes = 0;

protected:
    void Update() override {
        timer -= Time::deltaTime();
        if (timer <= 0) {
            timer = 10;
            ++refreshes;
        }
    }
};

Task<> WaitForever(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
}

Task<> WaitLong() {
    for (;;) co_await WaitSeconds(1e6);
}

struct FrameWorld {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<GameObject*> objects;
    std::vector<TaskHandle> tasks;
    bool never = false;
};

// 2,000 objects (20 panels × 10 groups × 9 leaves, plus the panels and groups), 500 of them with a
// per-frame behaviour, some inactive subtrees, 100 waiting tasks (half on game time, half on a condition).
std::unique_ptr<FrameWorld> BuildFrameWorld() {
    auto w = std::make_unique<FrameWorld>();
    World& world = w->engine->world();
    GameObject& canvas = world.CreateObject("Canvas");
    w->objects.push_back(&canvas);
    for (int p = 0; w->objects.size() < 2000; ++p) {
        GameObject& panel = canvas.CreateChild("Panel" + std::to_string(p));
        w->objects.push_back(&panel);
        for (int g = 0; g < 10 && w->objects.size() < 2000; ++g) {
            GameObject& group = panel.CreateChild("Group" + std::to_string(g));
            w->objects.push_back(&group);
            for (int l = 0; l < 9 && w->objects.size() < 2000; ++l) {
                w->objects.push_back(&group.CreateChild("Leaf" + std::to_string(l)));
            }
        }
        if (p % 5 == 4) panel.SetActive(false);  // hidden panels, as in the game
    }
    int behaviours = 0;
    for (std::size_t i = 0; i < w->objects.size() && behaviours < 500; i += 3) {
        if (!w->objects[i]->activeInHierarchy()) continue;
        w->objects[i]->AddComponent<Ticker>();
        ++behaviours;
    }
    for (int i = 0; i < 100; ++i) {
        w->tasks.push_back(i % 2 == 0 ? w->engine->StartTask(WaitLong()) : w->engine->StartTask(WaitForever(&w->never)));
    }
    // 200 running tweens on visible objects: slides and pops looping back and forth, so that all of them
    // run for the whole benchmark.
    for (std::size_t i = 1, tweens = 0; i < w->objects.size() && tweens < 200; i += 7) {
        if (!w->objects[i]->activeInHierarchy()) continue;
        RectTransform& rect = w->objects[i]->rectTransform();
        const float seconds = 0.3f + 0.01f * static_cast<float>(tweens % 50);
        if (tweens % 4 == 3) {
            Tween::Scale(rect, 1.2f, seconds).SetEase(Ease::OutBack).SetLoops(-1, LoopMode::Yoyo);
        } else {
            Tween::AnchorPos(rect, rect.anchoredPosition + Vector2{0, 40}, seconds).SetLoops(-1, LoopMode::Yoyo);
        }
        ++tweens;
    }
    // Further load from other modules goes here.
    w->engine->Step(1.0 / 60);  // first frame: pending Start calls
    return w;
}

void BM_HeadlessFrame(benchmark::State& state) {
    auto w = BuildFrameWorld();
    std::vector<double> frameMicros;
    frameMicros.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w->engine->Step(1.0 / 60);
        const auto end = std::chrono::steady_clock::now();
        if (frameMicros.size() < frameMicros.capacity()) {
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    if (!frameMicros.empty()) {
        state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
        state.counters["p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
    }
    state.counters["objects"] = static_cast<double>(w->objects.size());
    state.counters["tasks"] = static_cast<double>(w->engine->GetSystem<TaskScheduler>().runningCount());
    state.counters["tweens"] = static_cast<double>(w->engine->GetSystem<TweenRunner>().activeCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

Task<> OneStep() { co_await NextFrame(); }

// Starting a task: registration plus its first step up to its first wait.
void BM_TaskStart(benchmark::State& state) {
    Engine engine;
    TaskScheduler& scheduler = engine.GetSystem<TaskScheduler>();
    int started = 0;
    for (auto _ : state) {
        engine.RunTask(OneStep());
        if (++started == 1000) {
            state.PauseTiming();
            scheduler.StopAll();
            started = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaskStart);

Task<> Loop() {
    for (;;) co_await NextFrame();
}

// Resuming a task: one frame with 1,000 tasks each resumed once; items/s counts resumptions.
void BM_TaskResume(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.RunTask(Loop());
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TaskResume)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varunel
