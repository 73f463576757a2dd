// Costs of the UI's input and layout phases on a list screen: a scroll view over a column of 100 entries
// (a button with an image and a text each) laid out by a vertical layout group and a content-size fitter.
//   - an idle frame: nothing changed, so the layout rebuilder only compares inputs;
//   - a frame after one entry's text changed: the whole column is laid out again;
//   - a click routed to an entry: raycast over the screen, press, release, click.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace varunel {
namespace {

constexpr int kEntries = 100;

struct ListScreen {
    Engine engine;
    GameObject* content = nullptr;
    Text* firstLabel = nullptr;
    int clicks = 0;

    ListScreen() {
        World& world = engine.world();
        GameObject& view = world.CreateObject("View");
        RectTransform& vr = view.rectTransform();
        vr.anchorMin = {0, 0};
        vr.anchorMax = {1, 1};
        vr.sizeDelta = {0, 0};
        view.AddComponent<Image>();
        view.AddComponent<RectMask>();
        content = &view.CreateChild("Content");
        RectTransform& cr = content->rectTransform();
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        cr.pivot = {0.5f, 1};
        cr.sizeDelta = {0, 0};
        VerticalLayoutGroup& column = content->AddComponent<VerticalLayoutGroup>();
        column.padding = {48, 48, 96, 96};
        column.spacing = 24;
        column.childControlWidth = column.childControlHeight = true;
        column.childForceExpandWidth = true;
        content->AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        ScrollView& scroll = view.AddComponent<ScrollView>();
        scroll.content = content;
        scroll.horizontal = false;
        for (int i = 0; i < kEntries; ++i) {
            GameObject& entry = content->CreateChild("Entry");
            entry.AddComponent<Image>();
            subscriptions.push_back(entry.AddComponent<Button>().onClick += [this] { ++clicks; });
            HorizontalLayoutGroup& row = entry.AddComponent<HorizontalLayoutGroup>();
            row.padding = {24, 24, 24, 24};
            row.childControlWidth = row.childControlHeight = true;
            Text& label = entry.CreateChild("Label").AddComponent<Text>();
            label.text = "第" + std::to_string(i + 1) + "题 entry";
            if (i == 0) firstLabel = &label;
        }
        engine.Step(1.0 / 60);
    }
    std::vector<Subscription> subscriptions;  // the listeners above, for the fixture's life
};

void BM_LayoutPhaseIdleFrame(benchmark::State& state) {
    ListScreen screen;
    LayoutRebuilder& rebuilder = screen.engine.GetSystem<LayoutRebuilder>();
    const int before = rebuilder.rebuildCount();
    for (auto _ : state) screen.engine.Step(1.0 / 60);
    if (rebuilder.rebuildCount() != before) state.SkipWithError("an idle frame laid the list out again");
}
BENCHMARK(BM_LayoutPhaseIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameAfterATextChange(benchmark::State& state) {
    ListScreen screen;
    int n = 0;
    for (auto _ : state) {
        screen.firstLabel->text = "第1题 changed " + std::to_string(++n);
        screen.engine.Step(1.0 / 60);
    }
}
BENCHMARK(BM_FrameAfterATextChange)->Unit(benchmark::kMicrosecond);

void BM_ClickOnAnEntry(benchmark::State& state) {
    ListScreen screen;
    const Vector2 point = screen.content->GetChild(3)->rectTransform().worldRect().center();
    for (auto _ : state) {
        InputEvent down;
        down.type = InputEventType::PointerDown;
        down.position = point;
        InputEvent up = down;
        up.type = InputEventType::PointerUp;
        screen.engine.QueueInputEvent(down);
        screen.engine.QueueInputEvent(up);
        screen.engine.Step(1.0 / 60);
    }
    if (screen.clicks != static_cast<int>(state.iterations())) state.SkipWithError("clicks went missing");
}
BENCHMARK(BM_ClickOnAnEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varunel
