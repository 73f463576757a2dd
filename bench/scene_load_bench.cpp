// Cost of loading scenes: a 500-object scene file with a component and a reference on every object, written
// out plainly and built from prefab instances; and the parse of that file alone.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneJson.h"
#include "engine/scene/SceneLoader.h"

namespace varunel {
namespace {

// Fields of the kinds a UI panel sets: numbers, text, a colour, a vector and a reference.
class BenchPanel : public Component {
public:
    float speed = 0;
    std::string label;
    Color tint;
    Vector2 offset;
    Handle<GameObject> owner;
};

constexpr int kGroups = 20;
constexpr int kItemsPerGroup = 24;  // 1 canvas + 20 groups + 480 items = 501 objects

// Text is built by appending only (GCC 12 at -O3 warns falsely about "literal" + std::string).
std::string Item(int group, int item) {
    std::string text = R"({"name": "Item)";
    text += std::to_string(item);
    text += R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, )";
    text += std::to_string(-40 * item);
    text += R"(], "sizeDelta": [0, 40]},
      "components": [{"type": "BenchPanel", "speed": 1.5, "label": "条目 )";
    text += std::to_string(item);
    text += R"(", "tint": "#336699FF", "offset": [2, 3], "owner": )";
    if (group < 0) {
        text += R"("."}]})";  // inside the group prefab: its root
    } else {
        text += R"("Canvas/Group)";
        text += std::to_string(group);
        text += R"("}]})";
    }
    return text;
}

std::string PlainScene() {
    std::string text = R"({"objects": [{"name": "Canvas", "children": [)";
    for (int g = 0; g < kGroups; ++g) {
        text += g ? ",\n" : "\n";
        text += R"({"name": "Group)";
        text += std::to_string(g);
        text += R"(", "children": [)";
        for (int i = 0; i < kItemsPerGroup; ++i) {
            text += i ? ",\n" : "\n";
            text += Item(g, i);
        }
        text += "]}";
    }
    text += "]}]}";
    return text;
}

// The same tree, each group an instance of one prefab whose items refer to the prefab's root.
std::string GroupPrefab() {
    std::string text = R"({"name": "Group", "children": [)";
    for (int i = 0; i < kItemsPerGroup; ++i) {
        text += i ? ",\n" : "\n";
        text += Item(-1, i);
    }
    text += "]}";
    return text;
}

std::string PrefabScene() {
    std::string text = R"({"objects": [{"name": "Canvas", "children": [)";
    for (int g = 0; g < kGroups; ++g) {
        text += g ? ",\n" : "\n";
        text += R"({"prefab": "prefabs/group.json", "name": "Group)";
        text += std::to_string(g);
        text += R"("})";
    }
    text += "]}]}";
    return text;
}

// A throwaway assets folder with both scene files, and the component registered.
class BenchAssets {
public:
    BenchAssets() {
        std::string folder = "varunel_scene_bench_";
        folder += std::to_string(::getpid());
        root_ = std::filesystem::temp_directory_path() / folder;
        Write("scenes/plain.json", PlainScene());
        Write("scenes/prefabs.json", PrefabScene());
        Write("prefabs/group.json", GroupPrefab());
        Paths::SetAssetsPath(root_);
        ComponentRegistry::Register<BenchPanel>("BenchPanel")
            .Field("speed", &BenchPanel::speed)
            .Field("label", &BenchPanel::label)
            .Field("tint", &BenchPanel::tint)
            .Field("offset", &BenchPanel::offset)
            .Field("owner", &BenchPanel::owner);
    }
    ~BenchAssets() {
        Paths::SetAssetsPath({});
        std::filesystem::remove_all(root_);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    std::filesystem::path root_;
};

void LoadRepeatedly(benchmark::State& state, const char* file) {
    BenchAssets assets;
    Engine engine;
    for (auto _ : state) {
        const SceneLoadResult result = SceneLoader::BuildScene(engine.world(), file);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        state.PauseTiming();
        for (GameObject* root : result.roots) Destroy(root);
        engine.Step(1.0 / 60);  // the end of the frame removes the scene and the hidden build parent
        state.ResumeTiming();
    }
    state.counters["objects"] = 1 + kGroups + kGroups * kItemsPerGroup;
}

void BM_SceneLoad500Objects(benchmark::State& state) { LoadRepeatedly(state, "scenes/plain.json"); }
BENCHMARK(BM_SceneLoad500Objects)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad500ObjectsFromPrefabs(benchmark::State& state) { LoadRepeatedly(state, "scenes/prefabs.json"); }
BENCHMARK(BM_SceneLoad500ObjectsFromPrefabs)->Unit(benchmark::kMicrosecond);

void BM_SceneParse500Objects(benchmark::State& state) {
    const std::string text = PlainScene();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(ParseJsonWithComments(text, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneParse500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varunel
