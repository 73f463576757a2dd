/*
 * Loads the creation panel from scene text to prove that the registered components bind their
 * fields by name. PanelScene builds the JSON, the fixture puts a sound file in place and registers
 * the component types, and SceneLoader turns the text into objects. The main test then plays the
 * panel through from the story answer to the closing callback, so a reference that bound to the
 * wrong object would show up as wrong behaviour. The last test checks the error text for an
 * unknown field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/TextRegistration.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/WidgetRegistration.h"
#include "profile/ProfileRegistration.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/profile/ProfileTestSupport.h"

namespace varunel {
namespace {

using namespace profile_testing;

// A short mono 16-bit WAV of silence.
void WriteWav(const std::filesystem::path& file) {
    // 800 samples of two bytes at 8000 Hz make a tenth of a second.
    const testing::Bytes bytes = testing::MakeWav({.rate = 8000}, testing::Bytes(800 * 2, 0));
    // Binary mode keeps the bytes unchanged, and building the string from iterators keeps the zero
    // bytes, where a C string would end at the first one.
    std::ofstream(file, std::ios::binary) << std::string(bytes.begin(), bytes.end());
}

// The character creation panel as a scene file spells it, with every field the registration binds.
std::string PanelScene() {
    std::string toggles;
    // The name and the picture are taken by the same index, so kSubjectOrder and kPictureFiles
    // have to list the subjects in the same order. The Tile/Icon nesting is the path by which the
    // test finds a toggle's picture.
    for (std::size_t i = 0; i < IDCard::kSubjectOrder.size(); ++i) {
        const std::string name(IDCard::kSubjectOrder[i]);
        if (!toggles.empty()) toggles += ",";
        toggles += R"({"name": ")" + name + R"(", "components": [{"type": "Toggle"}], "children": [
            {"name": "Tile", "children": [{"name": "Name", "components": [{"type": "Text", "text": ")" + name + R"("}]},
                                          {"name": "Icon", "components": [{"type": "Image", "sprite": "subjects/)" +
                    kPictureFiles[i] + R"("}]}]}]})";
    }
    // References in the scene are full paths from the root object, so each toggle is spelled with
    // its Canvas/CreatActor/SetWenli/ prefix.
    std::string togglePaths;
    for (std::string_view name : IDCard::kSubjectOrder)
        togglePaths += (togglePaths.empty() ? "" : ", ") + std::string("\"Canvas/CreatActor/SetWenli/") + std::string(name) + "\"";
    std::string pictures;
    for (const char* file : kPictureFiles) pictures += (pictures.empty() ? "" : ", ") + std::string("\"subjects/") + file + "\"";

    // Several references name objects that come later in the text: CreatActor points at IDCard and
    // SetName, which are its own children further down. The panel starts inactive and is opened by
    // Show. The clip's last key is at 0.5 s, which sets how many frames the test has to run before
    // the panel closes. The randomName list holds a single name, which makes the random button
    // predictable.
    return R"({"objects": [{"name": "Canvas", "children": [{"name": "CreatActor", "active": false, "components": [
        {"type": "Animator", "controller": {"clips": [{"name": "creatActorEnd", "tracks": [{"path": "IDCard", "property": "Scale",
            "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [1.1, 1.1]}]}]}], "states": [{"name": "creatActorEnd"}]}},
        {"type": "CreatActor", "idCard": "Canvas/CreatActor/IDCard", "setNameObject": "Canvas/CreatActor/SetName",
         "setWenliObject": "Canvas/CreatActor/SetWenli", "audio": {"audioClip": "audio/click.wav"},
         "selectChild": {"audioClip": "audio/click.wav", "volume": 0.5}, "notselectChild": {"audioClip": "audio/click.wav"},
         "childModeToggle": "Canvas/CreatActor/ChildMode", "tog_Subjects": [)" + togglePaths + R"(],
         "nameField": "Canvas/CreatActor/SetName/NameField", "randomName": ["小红"], "anim": "Canvas/CreatActor",
         "randomButton": "Canvas/CreatActor/SetName/Random", "confirmNameButton": "Canvas/CreatActor/SetName/Confirm",
         "confirmSubjectButton": "Canvas/CreatActor/SetWenli/Confirm"}],
      "children": [
        {"name": "IDCard", "components": [{"type": "IDCard", "nameText": "Canvas/CreatActor/IDCard/NameText",
            "childMode": "Canvas/CreatActor/IDCard/ChildMark", "slotParentTrans": "Canvas/CreatActor/IDCard/Slots",
            "subjectSps": [)" + pictures + R"(], "subjects": ["", "", ""]}],
         "children": [{"name": "NameText", "components": [{"type": "Text"}]},
                      {"name": "Slots", "children": [{"name": "Slot0", "active": false, "components": [{"type": "Image"}]},
                                                     {"name": "Slot1", "active": false, "components": [{"type": "Image"}]},
                                                     {"name": "Slot2", "active": false, "components": [{"type": "Image"}]}]},
                      {"name": "ChildMark", "active": false}]},
        {"name": "SetName", "children": [
            {"name": "NameField", "components": [{"type": "InputField"}]},
            {"name": "Random", "components": [{"type": "Button"}]},
            {"name": "Confirm", "components": [{"type": "Button"}]}]},
        {"name": "SetWenli", "active": false, "children": [)" + toggles + R"(,
            {"name": "Confirm", "components": [{"type": "Button"}]}]},
        {"name": "ChildMode", "components": [{"type": "Toggle"}]}]}]}]})";
}

class ProfileScene : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The directory has to exist first, because an output stream does not create missing
        // folders.
        std::filesystem::create_directories(assets.Path() / "audio");
        WriteWav(assets.Path() / "audio" / "click.wav");
        // The scene text refers to components by type name, so the engine's types and the
        // profile's own must be registered before a scene is built.
        RegisterGraphicComponents();
        RegisterTextComponents();
        RegisterWidgetComponents();
        RegisterAnimationComponents();
        RegisterProfileComponents();
    }
    void TearDown() override {
        // The registry is reached through static calls and is not part of this fixture, so the two
        // profile types are taken out again before the next SetUp registers them.
        ComponentRegistry::Unregister("IDCard");
        ComponentRegistry::Unregister("CreatActor");
        ProfileTest::TearDown();
    }
};

TEST_F(ProfileScene, EveryFieldBindsByItsNameAndTheButtonsDriveThePanel) {
    const SceneLoadResult loaded = SceneLoader::BuildSceneText(engine.world(), PanelScene(), "creat_actor.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    GameObject* panel = loaded.root()->Find("CreatActor");
    // The tests for null stop here, since the lines below go through these pointers.
    ASSERT_NE(panel, nullptr);
    CreatActor* creat = panel->GetComponent<CreatActor>();
    ASSERT_NE(creat, nullptr);
    EXPECT_EQ(creat->tog_Subjects.size(), 6u);
    EXPECT_EQ(creat->randomName, std::vector<std::string>{"小红"});
    EXPECT_FLOAT_EQ(creat->selectChild.volume, 0.5f);
    ASSERT_TRUE(creat->idCard);
    // The loaded sprites have to equal the ones AllPictures returns, in the same order.
    EXPECT_EQ(creat->idCard->subjectSps, AllPictures());

    ActorMessage story;
    story.useType = 4;
    SaveProfile(story);
    int done = 0;
    creat->Show([&] { ++done; });
    Button* confirmName = panel->Find("SetName/Confirm")->GetComponent<Button>();
    // The name field is still empty, so the refusal tip proves that the button reaches the panel.
    confirmName->Press();
    EXPECT_EQ(host.tips, std::vector<std::string>{"你还没有输入名字"});
    // With one name in the list the draw can only give 小红, which the next press then confirms.
    panel->Find("SetName/Random")->GetComponent<Button>()->Press();
    confirmName->Press();
    EXPECT_EQ(SavedProfile()->name, std::optional<std::string>("小红"));
    EXPECT_TRUE(SavedProfile()->isChildMode);  // answer 4: easy mode switched on
    EXPECT_TRUE(panel->Find("ChildMode")->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(creat->selectChild.IsPlaying());

    // These are ticked out of kSubjectOrder's order on purpose of the check below: 生物 is clicked
    // first, so it belongs in slot 0 and first in the save.
    for (const char* subject : {"生物", "政治", "化学"}) {
        Toggle* tog = panel->Find(std::string("SetWenli/") + subject)->GetComponent<Toggle>();
        tog->SetIsOn(true);
    }
    const std::shared_ptr<Sprite>& slot0 = panel->Find("IDCard/Slots/Slot0")->GetComponent<Image>()->sprite();
    // Compares the pointers, so the card has to show the very sprite object on the toggle's icon,
    // not a second one loaded from the same file.
    EXPECT_EQ(slot0, panel->Find("SetWenli/生物/Tile/Icon")->GetComponent<Image>()->sprite());
    panel->Find("ChildMode")->GetComponent<Toggle>()->SetIsOn(false);  // wired in Awake
    EXPECT_FALSE(SavedProfile()->isChildMode);

    panel->Find("SetWenli/Confirm")->GetComponent<Button>()->Press();
    EXPECT_EQ(SavedProfile()->selectedLevelName, (std::vector<std::string>{"生物", "政治", "化学"}));
    Frames(40);  // two thirds of a second; the clip is half a second
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(done, 1);
}

TEST_F(ProfileScene, AnUnknownFieldNamesTheKnownOnes) {
    // IDCard binds no field called slots, so loading has to fail whatever its value is.
    const std::string scene = R"({"objects": [{"name": "Card", "components": [{"type": "IDCard", "slots": null}]}]})";
    const SceneLoadResult loaded = SceneLoader::BuildSceneText(engine.world(), scene, "card.json");
    ASSERT_FALSE(loaded.ok());
    // The message lists the accepted names in this exact order, so adding or reordering IDCard's
    // fields means changing this text.
    EXPECT_NE(loaded.error.find("nameText, childMode, slotParentTrans, subjectSps, subjects"), std::string::npos)
        << loaded.error;
}

}  // namespace
}  // namespace varunel
