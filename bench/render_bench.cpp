// Offscreen frames at 1080 x 1920 of a screen of 50 images (textured and plain, some faded, some clipped):
// a frame where one image moves (everything is drawn again) against an idle frame (nothing changed, so the
// draw list is built and compared but nothing is rasterised). Run with --benchmark_repetitions=N to get
// medians.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace varunel {
namespace {

struct Scene {
    Scene() {
        auto made = std::make_unique<OffscreenBackend>(Vector2Int{1080, 1920});
        backend = made.get();
        engine = std::make_unique<Engine>(std::move(made));
        auto icon = Texture::Make(256, 256);
        icon->Fill(Color{0.8f, 0.3f, 0.2f, 1});
        auto sprite = Sprite::FromTexture(icon, "icon");
        World& world = engine->world();
        GameObject& background = world.CreateObject("Background");
        background.rectTransform().anchorMin = {0, 0};
        background.rectTransform().anchorMax = {1, 1};
        background.rectTransform().sizeDelta = {0, 0};
        background.AddComponent<Image>().color = Color{0.18f, 0.31f, 0.25f, 1};
        GameObject& panel = world.CreateObject("Panel");
        panel.rectTransform().sizeDelta = {1000, 1700};
        panel.AddComponent<Image>().color = Color{0.97f, 0.95f, 0.89f, 1};
        panel.AddComponent<FadingGroup>();  // present, at rest (alpha 1) as between transitions
        panel.AddComponent<RectMask>();
        for (int i = 0; i < 48; ++i) {
            GameObject& item = panel.CreateChild("Item");
            RectTransform& rt = item.rectTransform();
            rt.sizeDelta = {180, 180};
            rt.anchoredPosition = {-400.0f + 200.0f * static_cast<float>(i % 5), -800.0f + 210.0f * static_cast<float>(i / 5)};
            Image& image = item.AddComponent<Image>();
            if (i % 3 != 0) image.SetSprite(sprite);
            image.color = Color{1, 1, 1, i % 4 == 0 ? 0.6f : 1.0f};
        }
        mover = panel.GetChild(0);
        engine->Step(1.0 / 60);
    }

    OffscreenBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    GameObject* mover = nullptr;
};

void BM_OffscreenFrameChanging(benchmark::State& state) {
    Scene scene;
    float x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 1;
        scene.mover->rectTransform().anchoredPosition.x = -400 + x;
        scene.engine->Step(1.0 / 60);
    }
    state.counters["drawn"] = static_cast<double>(scene.backend->rasterizer()->framesDrawn());
}
BENCHMARK(BM_OffscreenFrameChanging)->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrameIdle(benchmark::State& state) {
    Scene scene;
    const int drawnBefore = scene.backend->rasterizer()->framesDrawn();
    for (auto _ : state) scene.engine->Step(1.0 / 60);
    state.counters["drawn"] = static_cast<double>(scene.backend->rasterizer()->framesDrawn() - drawnBefore);
}
BENCHMARK(BM_OffscreenFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varunel
