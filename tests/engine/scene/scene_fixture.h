#pragma once
// Test components, a record, and a fixture with a throwaway assets folder for the scene loader's tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/support/ScratchDir.h"

namespace varunel::scenetest {

// A nested record: a sound description.
struct SoundInfo {
    AssetPath clip;
    float volume = 1;
    bool loop = false;
};
void Describe(Fields<SoundInfo>& f);

// A component whose value sits behind accessors (bound as a property).
class Tag : public Component {
public:
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) {
        tag_ = std::move(tag);
        ++setCount;
    }
    int setCount = 0;

private:
    std::string tag_;
};

// Remembers what its fields held when Awake ran, to show that wiring happens before Awake.
class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 1;
    double weight = 0;
    bool flag = false;
    std::string label = "default";
    Color tint;
    Vector2 offset;
    Vector3 scale{1, 1, 1};
    AssetPath icon;
    Handle<GameObject> target;
    Handle<Tag> partner;
    std::vector<Handle<GameObject>> stops;
    std::vector<int> steps;
    SoundInfo sound;
    std::vector<SoundInfo> sounds;

    bool targetSetAtAwake = false;
    int awakeCount = 0;
    static int totalAwakes;  // static state, which a scene reload must leave alone

protected:
    void Awake() override {
        ++awakeCount;
        ++totalAwakes;
        targetSetAtAwake = static_cast<bool>(target);
    }
};

// Not registered: Instantiate leaves it out.
class Unlisted : public Component {};

void RegisterTestComponents();

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the test's assets folder.
    void WriteAsset(const std::string& path, const std::string& text);
    std::vector<std::string> Errors() const;

    varunel::testing::ScratchDir scratch_{"scene"};
    const std::filesystem::path assets_ = scratch_.Path();
    std::unique_ptr<Engine> engine_;
    std::vector<LogMessage> log_;
    Subscription listener_;
};

}  // namespace varunel::scenetest
