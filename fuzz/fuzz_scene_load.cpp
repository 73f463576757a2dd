// Scene text of any shape must load or fail with a message, never crash or leave objects behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace {

struct Sound {
    varunel::AssetPath clip;
    float volume = 1;
};
// Names the members of the nested record, so that entries of the sounds list can be filled from
// scene text.
void Describe(varunel::Fields<Sound>& f) { f.Field("clip", &Sound::clip).Field("volume", &Sound::volume); }

// Carries one field of each kind under test: number, string, colour, vector, object handle, list
// of handles and list of records.
class Panel : public varunel::Behaviour {
public:
    int count = 0;
    std::string text;
    varunel::Color tint;
    varunel::Vector3 scale;
    varunel::Handle<varunel::GameObject> target;
    std::vector<varunel::Handle<varunel::GameObject>> targets;
    std::vector<Sound> sounds;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs once per process, so Panel is registered a single time and
    // before the first load.
    static const bool ready = [] {
        varunel::Log::SetEchoToStderr(false);
        varunel::ComponentRegistry::Register<Panel>("Panel")
            .Field("count", &Panel::count)
            .Field("text", &Panel::text)
            .Field("tint", &Panel::tint)
            .Field("scale", &Panel::scale)
            .Field("target", &Panel::target)
            .Field("targets", &Panel::targets)
            .Field("sounds", &Panel::sounds);
        return true;
    }();
    (void)ready;
    // One engine serves all inputs, so an object left by one run would still be there in the next.
    static varunel::Engine engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const varunel::SceneLoadResult result = varunel::SceneLoader::BuildSceneText(engine.world(), text, "fuzz.json");
    if (result.ok()) {
        for (varunel::GameObject* root : result.roots) varunel::Destroy(root);
    }
    // The frame runs before the count, on both paths. Roots of a loaded scene were destroyed
    // above, while a failed load gets no cleanup here.
    engine.Step(1.0 / 60);
    if (engine.world().rootCount() != 0) __builtin_trap();  // a failed load must leave nothing behind
    return 0;
}
