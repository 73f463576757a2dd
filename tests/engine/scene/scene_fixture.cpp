/*
 * Gives each scene test an engine over its own scratch assets folder, plus two registered
 * component types and a record for scene files to name. SetUp points the process-wide assets path
 * at that folder, writes two asset files, registers the types and starts collecting log messages
 * before it creates the engine. TearDown takes this global state back, so the next test can
 * register the same names again.
 */
#include "scene_fixture.h"


#include <fstream>

#include "engine/io/Paths.h"

namespace varunel::scenetest {

int Probe::totalAwakes = 0;

void Describe(Fields<SoundInfo>& f) {
    f.Field("clip", &SoundInfo::clip).Field("volume", &SoundInfo::volume).Field("loop", &SoundInfo::loop);
}

void RegisterTestComponents() {
    ComponentRegistry::Register<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("weight", &Probe::weight)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("tint", &Probe::tint)
        .Field("offset", &Probe::offset)
        .Field("scale", &Probe::scale)
        .Field("icon", &Probe::icon)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("stops", &Probe::stops)
        .Field("steps", &Probe::steps)
        .Field("sound", &Probe::sound)
        .Field("sounds", &Probe::sounds);
    // Tag is bound through its accessors rather than a member pointer, so a loaded value goes
    // through SetTag and shows up in setCount.
    ComponentRegistry::Register<Tag>("Tag").Property("tag", &Tag::tag, &Tag::SetTag);
}

void SceneTest::SetUp() {
    Paths::SetAssetsPath(assets_);
    WriteAsset("art/icon.svg", "<svg/>");
    WriteAsset("audio/click.wav", "RIFF");
    RegisterTestComponents();
    Log::SetEchoToStderr(false);
    listener_ = Log::MessageReceived() += [this](const LogMessage& m) { log_.push_back(m); };
    engine_ = std::make_unique<Engine>();
}

void SceneTest::TearDown() {
    // The engine goes first, while the listener is still attached, so messages logged during its
    // destruction still reach log_.
    engine_.reset();
    listener_.Reset();
    Log::SetEchoToStderr(true);
    ComponentRegistry::Unregister("Probe");
    ComponentRegistry::Unregister("Tag");
    Paths::SetAssetsPath({});
}

void SceneTest::WriteAsset(const std::string& path, const std::string& text) {
    const std::filesystem::path file = assets_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> SceneTest::Errors() const {
    std::vector<std::string> out;
    for (const LogMessage& m : log_)
        if (m.kind == LogKind::Error || m.kind == LogKind::Exception) out.push_back(m.message);
    return out;
}

}  // namespace varunel::scenetest
