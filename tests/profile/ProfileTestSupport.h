/*
 * Gives profile tests a ready world: ProfileTest sets up paths, saves, host and audio in an order
 * the later steps rely on, and TearDown undoes the global parts. BuildCard and BuildPanel then
 * create objects in that world and return structs of plain pointers to them. A test acts through
 * those pointers, moves time on with Frames and reads the result from the objects, the host's tips
 * or SavedProfile.
 */
#pragma once
// Shared by the profile tests: a game host that records tips and lends a real audio manager, a scratch
// assets folder with the six subject pictures, saves in a scratch folder, and a character creation panel
// built in code the way the main scene lays it out.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "profile/ActorMessage.h"
#include "profile/CreatActor.h"
#include "profile/IDCard.h"
#include "save/FileSavingMethod.h"
#include "save/SaveManager.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/audio/AudioManager.h"
#include "tests/save/SaveTestSupport.h"

namespace varunel::profile_testing {

// File names of the six elective pictures, in IDCard::kSubjectOrder.
inline const std::array<const char*, 6> kPictureFiles = {"physics.svg", "chemistry.svg", "biology.svg",
                                                         "politics.svg", "history.svg", "geography.svg"};
inline constexpr float kEndClipLength = 0.9f;

// Picture `index` of kPictureFiles under the scratch assets root.
inline AssetPath Picture(std::size_t index) { return AssetPath{std::string("subjects/") + kPictureFiles[index]}; }
// Keeps the order of kPictureFiles, so an index means the same subject in both lists.
inline std::vector<AssetPath> AllPictures() {
    std::vector<AssetPath> all;
    for (std::size_t i = 0; i < kPictureFiles.size(); ++i) all.push_back(Picture(i));
    return all;
}

class FakeHost : public GameHost {
public:
    // Null until SetUp fills it in. GetHostObject dereferences it unchecked, so the host must not
    // be used before that.
    GameObject* hostObject = nullptr;
    AudioManager* audioManager = nullptr;
    SettingData settings;
    std::vector<std::string> tips;
    VoidNullFunction onUpdate;
    VoidNullFunction onStateChange;

    AudioManager* GetAudioManager() override { return audioManager; }
    // Code run under this host gets no level system and must not need one.
    LevelSystem* GetLevelSystem() override { return nullptr; }
    const SettingData& GetSettingData() const override { return settings; }
    GameObject& GetHostObject() override { return *hostObject; }
    // Handed out by reference, so changes made through it land in the public member, where a test
    // can reach them.
    VoidNullFunction& OnUpdateList() override { return onUpdate; }
    VoidNullFunction& OnGameStateChangeList() override { return onStateChange; }
    GameState GetCurrentGameState() const override { return GameState::Gaming; }
    std::string LevelDataText() const override { return "[]"; }
    std::string LanguageTableText() const override { return "[]"; }
    void ShowTips(const std::string& text) override { tips.push_back(text); }
};

// A tenth of a second of silence: long enough to be playing right after Play.
inline std::shared_ptr<AudioClip> TestClip(const std::string& name) {
    // 4410 samples on one channel at 44100 per second give 0.1 seconds.
    return AudioClip::Create(name, std::vector<float>(4410, 0.0f), 1, 44100);
}

// The engine, the host with its audio manager, and saves and assets in scratch folders.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist first, because an output stream does not create missing
        // directories.
        std::filesystem::create_directories(assets.Path() / "subjects");
        for (const char* file : kPictureFiles) {
            // All six pictures have the same content, so tests must tell them apart by path or by
            // sprite object, not by pixels.
            std::ofstream(assets.Path() / "subjects" / file)
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#336699"/></svg>)";
        }
        Paths::SetAssetsPath(assets.Path());
        // A fixed time, so nothing saved depends on when the test runs.
        SaveManager::SetClock([] { return 1000.0; });
        SaveManager::Init(std::make_unique<FileSavingMethod>(saves.Path()));
        // The host object belongs to the engine's world, and the host only points to it.
        host.hostObject = &engine.world().CreateObject("GameManager");
        host.audioManager = &audioManager;
        // Made current only after its pointers are filled in, and before the audio manager is
        // initialised.
        GameHost::SetCurrent(&host);
        audioManager.Init();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        // Lets writes already queued reach the scratch folder before the saving method is changed
        // below.
        SaveManager::WaitForPendingWrites();
        // Later tests must not write into the folder about to be removed.
        SaveManager::Init(std::make_unique<testing::MemorySave>(std::make_shared<testing::MemorySave::Store>()));
        SaveManager::SetClock({});
        // The current host is kept as a plain pointer to a fixture member, so it is cleared before
        // that member is destroyed.
        GameHost::SetCurrent(nullptr);
        Paths::SetAssetsPath({});
    }

    // Uses the same file and key as SaveProfile, so each sees what the other stored or what the
    // game saved there.
    static std::optional<ActorMessage> SavedProfile() {
        return SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey);
    }
    static void SaveProfile(const ActorMessage& profile) {
        SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, profile);
    }
    // Game time moves by n times dt: 60 frames at the default step are one second.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }

    // The folders are declared first and so destroyed last, after the engine and the audio
    // manager.
    testing::ScratchDir saves;
    testing::ScratchDir assets;
    Engine engine;
    FakeHost host;
    AudioManager audioManager;
};

// An ID card: a name line, a container of three hidden slots with images, and the easy-mode mark.
struct CardParts {
    IDCard* card = nullptr;
    Text* nameText = nullptr;
    GameObject* mark = nullptr;
    std::array<GameObject*, 3> slots{};

    // Expects an index from 0 to 2 and a slot with an Image, which BuildCard adds to all three.
    Image& SlotImage(int i) const { return *slots[static_cast<std::size_t>(i)]->GetComponent<Image>(); }
    bool Shown(int i) const { return slots[static_cast<std::size_t>(i)]->activeSelf(); }
};

inline CardParts BuildCard(GameObject& parent, std::vector<AssetPath> pictures) {
    CardParts parts;
    GameObject& root = parent.CreateChild("IDCard");
    parts.nameText = &root.CreateChild("NameText").AddComponent<Text>();
    GameObject& slotParent = root.CreateChild("Slots");
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = slotParent.CreateChild("Slot" + std::to_string(i));
        slot.AddComponent<Image>();
        // Slots start hidden, so one that is shown later was turned on by the code under test.
        slot.SetActive(false);
        parts.slots[static_cast<std::size_t>(i)] = &slot;
    }
    parts.mark = &root.CreateChild("ChildMark");
    parts.mark->SetActive(false);
    parts.card = &root.AddComponent<IDCard>();
    parts.card->nameText = parts.nameText;
    parts.card->childMode = parts.mark;
    // The card gets only the container, not the slots themselves. They are its children in the
    // order of parts.slots, so index i means the same slot on both sides.
    parts.card->slotParentTrans = &slotParent;
    // Taken as the caller passes it, so a test may give the card a list other than AllPictures.
    parts.card->subjectSps = std::move(pictures);
    return parts;
}

// The character creation panel, hidden, with every field wired; Show activates it (and runs its Awake).
struct PanelParts {
    GameObject* panel = nullptr;
    CreatActor* creat = nullptr;
    CardParts card;
    GameObject* setName = nullptr;
    GameObject* setWenli = nullptr;
    InputField* nameField = nullptr;
    Button* randomButton = nullptr;
    Button* confirmName = nullptr;
    Button* confirmSubject = nullptr;
    Toggle* childMode = nullptr;
    std::vector<Toggle*> subjects;  // in IDCard::kSubjectOrder
    std::vector<std::shared_ptr<Sprite>> togglePictures;

    Toggle& Subject(std::string_view name) const {
        // Toggles are found by the name of their object, which BuildPanel takes from
        // IDCard::kSubjectOrder.
        for (Toggle* t : subjects)
            if (t->gameObject().name() == name) return *t;
        // A reference has to be returned, so an unknown name marks the test failed and goes on
        // with the first toggle. The list must not be empty.
        ADD_FAILURE() << "no subject toggle " << name;
        return *subjects.front();
    }
    // Ticks or unticks as a click would.
    void Click(std::string_view subject) const { Subject(subject).SetIsOn(!Subject(subject).isOn()); }
    void ConfirmName(const std::string& name) const {
        // The text goes in before the press, since the button confirms what the field holds at
        // that moment.
        nameField->SetText(name);
        confirmName->Press();
    }
};

// The world owns the objects, so the returned pointers hold only while it keeps them.
inline PanelParts BuildPanel(World& world, std::vector<AssetPath> pictures) {
    PanelParts p;
    GameObject& panel = world.CreateObject("CreatActor");
    // Hidden before any component is added: on an active panel, CreatActor could wake while the
    // fields set at the end were still empty.
    panel.SetActive(false);
    p.panel = &panel;
    Animator& animator = panel.AddComponent<Animator>();
    AnimatorController controller;
    AnimationClip clip;
    clip.name = "creatActorEnd";
    clip.length = kEndClipLength;
    // The track finds its target by name, so "IDCard" must match the child made by BuildCard. It
    // scales the card from 1 to 1.1 over the whole clip.
    clip.tracks.push_back(AnimationTrack{"IDCard", AnimProperty::Scale, {{0, KeyValue::Of(Vector2{1, 1})}, {kEndClipLength, KeyValue::Of(Vector2{1.1f, 1.1f})}}});
    controller.clips.push_back(clip);
    AnimatorState state;
    // Only the name is set, and it is the same as the clip's; the two must be changed together.
    state.name = "creatActorEnd";
    controller.states.push_back(state);
    animator.SetController(controller);

    p.card = BuildCard(panel, std::move(pictures));
    p.setName = &panel.CreateChild("SetName");
    p.nameField = &p.setName->CreateChild("NameField").AddComponent<InputField>();
    p.randomButton = &p.setName->CreateChild("Random").AddComponent<Button>();
    p.confirmName = &p.setName->CreateChild("Confirm").AddComponent<Button>();
    p.setWenli = &panel.CreateChild("SetWenli");
    // Subject selection starts hidden while the name step is visible, so a test can see the move
    // from one to the other.
    p.setWenli->SetActive(false);
    for (std::size_t i = 0; i < IDCard::kSubjectOrder.size(); ++i) {
        GameObject& tog = p.setWenli->CreateChild(std::string(IDCard::kSubjectOrder[i]));
        GameObject& tile = tog.CreateChild("Tile");
        tile.CreateChild("Name").AddComponent<Text>().text = std::string(IDCard::kSubjectOrder[i]);
        Image& icon = tile.CreateChild("Icon").AddComponent<Image>();
        // A sprite of its own, not the card's, so a test can tell where a slot's picture came from.
        icon.SetSprite(Sprite::FromFile(Picture(i).FullPath()));
        // Kept in subject order, so a test can compare a slot's sprite with the one belonging to a
        // given toggle.
        p.togglePictures.push_back(icon.sprite());
        p.subjects.push_back(&tog.AddComponent<Toggle>());
    }
    // Shares its name with the button under SetName; the parent tells the two apart.
    p.confirmSubject = &p.setWenli->CreateChild("Confirm").AddComponent<Button>();
    p.childMode = &panel.CreateChild("ChildMode").AddComponent<Toggle>();

    CreatActor& c = panel.AddComponent<CreatActor>();
    p.creat = &c;
    c.idCard = p.card.card;
    c.setNameObject = p.setName;
    c.setWenliObject = p.setWenli;
    // The three clips have different names, so a test can tell which sound was played.
    c.audio.audioClip = TestClip("confirm");
    c.selectChild.audioClip = TestClip("easy on");
    c.notselectChild.audioClip = TestClip("easy off");
    c.childModeToggle = p.childMode;
    // Same order as IDCard::kSubjectOrder, so a position in this list agrees with one in the full
    // picture list.
    for (Toggle* t : p.subjects) c.tog_Subjects.push_back(t);
    c.nameField = p.nameField;
    c.anim = &animator;
    c.randomButton = p.randomButton;
    c.confirmNameButton = p.confirmName;
    c.confirmSubjectButton = p.confirmSubject;
    return p;
}

}  // namespace varunel::profile_testing
