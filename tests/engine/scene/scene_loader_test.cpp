/*
 * Builds scenes and prefabs from JSON and checks the resulting object tree, field values,
 * references and Awake calls. The fixture writes a button prefab, a panel prefab that nests two
 * buttons, and a scene that uses the panel, so one build passes through every level of nesting.
 * References are written as paths, and the checks compare the wired handles with what World::Find
 * and GameObject::Find return for the same places. A second test covers the other ways in: scene
 * text, a prefab given by its full path, and broken JSON.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "scene_fixture.h"

namespace varunel::scenetest {
namespace {

// A button prefab whose references are relative to its own root.
constexpr const char* kButton = R"({
  "name": "Button",
  "rect": {"sizeDelta": [200, 80]},
  "components": [{"type": "Probe", "label": "button", "target": "Label", "partner": "Label", "stops": ["."]}],
  "children": [{"name": "Label", "components": [{"type": "Tag", "tag": "btn"}]}]
})";

// A panel prefab holding two buttons (prefab nesting), one inactive and moved.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [{"type": "Probe", "target": "Ok/Label", "stops": [".", "Ok", "Cancel/Label"]}],
  "children": [
    {"prefab": "prefabs/button.json", "name": "Ok"},
    {"prefab": "prefabs/button.json", "name": "Cancel", "active": false, "rect": {"anchoredPosition": [0, -100]}}
  ]
})";

// Title's references name objects that appear later in the file, Overlay and Canvas/Menu/Ok, so
// they can only be resolved once the whole tree exists. Paths here start at a top-level object,
// while those in the prefabs start at the prefab's root.
constexpr const char* kScene = R"({
  // Comments are allowed in hand-written layouts.
  "objects": [
    {"name": "Canvas",
     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "children": [
       {"name": "Title",
        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40],
                 "sizeDelta": [-20, 120], "localScale": [2, 3], "rotation": 15},
        "components": [
          {"type": "Probe", "count": -7, "speed": 2.5, "weight": 0.125, "flag": true, "label": "标题",
           "tint": "#FF000080", "offset": [3, -4], "scale": [2, 3], "icon": "art/icon.svg",
           "target": "Overlay", "partner": "Canvas/Title", "stops": ["Canvas", "Canvas/Menu/Ok", "Overlay"],
           "steps": [1, 2, 3],
           "sound": {"clip": "audio/click.wav", "volume": 0.5, "loop": true},
           "sounds": [{"clip": "audio/click.wav"}, {"volume": 0.25}]},
          {"type": "Tag", "tag": "title"}
        ]},
       /* a prefab instance with overrides and additions */
       {"prefab": "prefabs/panel.json", "name": "Menu", "rect": {"anchoredPosition": [10, 20]},
        "components": [{"type": "Tag", "tag": "added"}],
        "children": [{"name": "Extra"}]}
     ]},
    {"name": "Overlay", "active": false}
  ]
})";

class SceneLoaderTest : public SceneTest {
protected:
    // The scene names its prefabs by path and the panel does the same with the button, so all
    // three files must be on disk before a test builds anything.
    void SetUp() override {
        SceneTest::SetUp();
        WriteAsset("prefabs/button.json", kButton);
        WriteAsset("prefabs/panel.json", kPanel);
        WriteAsset("scenes/main.json", kScene);
    }
};

TEST_F(SceneLoaderTest, BuildsTheTreeWithValuesReferencesAndNestedPrefabs) {
    World& world = engine_->world();
    // The counter is static and keeps its value from test to test, so it must start from zero here
    // for the exact count further down to hold.
    Probe::totalAwakes = 0;
    const SceneLoadResult result = SceneLoader::BuildScene(world, "scenes/main.json");
    // A fatal check, because the roots are indexed next and a failed load may not have them.
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.roots.size(), 2u);
    EXPECT_EQ(result.roots[0], world.Find("Canvas"));
    EXPECT_EQ(result.roots[1], world.Find("Overlay"));

    GameObject* title = world.Find("Canvas/Title");
    ASSERT_NE(title, nullptr);
    const RectTransform& rt = title->rectTransform();
    EXPECT_EQ(rt.anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(rt.pivot, (Vector2{0.5f, 1}));
    EXPECT_EQ(rt.anchoredPosition, (Vector2{0, -40}));
    EXPECT_EQ(rt.sizeDelta, (Vector2{-20, 120}));
    EXPECT_EQ(rt.localScale, (Vector3{2, 3, 1}));  // [x, y] keeps z
    EXPECT_EQ(rt.localRotation, 15.0f);

    Probe* p = title->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, -7);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->weight, 0.125);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "标题");
    // The last two hex digits are alpha: 80 is 128 of 255, while FF and 00 give exactly 1 and 0
    // for the colour channels.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p->offset, (Vector2{3, -4}));
    // The file gives only [2, 3]; z stays at the 1 from Probe's own initializer.
    EXPECT_EQ(p->scale, (Vector3{2, 3, 1}));
    EXPECT_EQ(p->icon.path, "art/icon.svg");
    EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->sound.clip.path, "audio/click.wav");
    EXPECT_EQ(p->sound.volume, 0.5f);
    EXPECT_TRUE(p->sound.loop);
    ASSERT_EQ(p->sounds.size(), 2u);
    EXPECT_EQ(p->sounds[0].clip.path, "audio/click.wav");
    EXPECT_EQ(p->sounds[0].volume, 1.0f);  // left out: the record's default
    // The second sound gives only a volume, so its clip stays empty: each list element starts from
    // a fresh record, not from the element before it.
    EXPECT_TRUE(p->sounds[1].clip.empty());
    EXPECT_EQ(p->sounds[1].volume, 0.25f);

    // References: across top-level objects, to a component, and into a prefab instance.
    EXPECT_EQ(p->target.Get(), world.Find("Overlay"));
    // The path names an object, but the field is a Handle<Tag>, so it resolves to the Tag on that
    // object. That Tag is listed after this Probe in the file, so wiring must wait until all the
    // components have been added.
    EXPECT_EQ(p->partner.Get(), title->GetComponent<Tag>());
    ASSERT_EQ(p->stops.size(), 3u);
    EXPECT_EQ(p->stops[0].Get(), world.Find("Canvas"));
    EXPECT_EQ(p->stops[1].Get(), world.Find("Canvas/Menu/Ok"));
    EXPECT_EQ(p->stops[2].Get(), world.Find("Overlay"));
    EXPECT_TRUE(p->targetSetAtAwake);  // wired before Awake
    EXPECT_EQ(p->awakeCount, 1);
    EXPECT_EQ(title->GetComponent<Tag>()->tag(), "title");
    // Exactly one call: the property is set once, with no extra call for a default value.
    EXPECT_EQ(title->GetComponent<Tag>()->setCount, 1);

    // The nested prefabs: each instance's references point inside that instance.
    GameObject* menu = world.Find("Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    // The instance's own rect moves it, and its name Menu replaces the prefab's Panel, which is
    // why the paths below go through Menu.
    EXPECT_EQ(menu->rectTransform().anchoredPosition, (Vector2{10, 20}));
    Probe* panel = menu->GetComponent<Probe>();
    // The prefab says "Ok/Label", counted from the panel's root, so it still resolves after the
    // root is renamed and placed under Canvas.
    EXPECT_EQ(panel->target.Get(), world.Find("Canvas/Menu/Ok/Label"));
    ASSERT_EQ(panel->stops.size(), 3u);
    // "." in a prefab stands for the object the prefab's root became, here Menu itself.
    EXPECT_EQ(panel->stops[0].Get(), menu);
    EXPECT_EQ(panel->stops[2].Get(), world.Find("Canvas/Menu/Cancel/Label"));
    EXPECT_EQ(menu->GetComponent<Tag>()->tag(), "added");
    EXPECT_NE(world.Find("Canvas/Menu/Extra"), nullptr);
    EXPECT_EQ(menu->childCount(), 3u);  // Ok, Cancel, then the added child

    GameObject* ok = world.Find("Canvas/Menu/Ok");
    GameObject* cancel = world.Find("Canvas/Menu/Cancel");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    Probe* okProbe = ok->GetComponent<Probe>();
    Probe* cancelProbe = cancel->GetComponent<Probe>();
    // Both buttons come from one prefab with the target "Label", and each must find its own child,
    // not the first Label in the world.
    EXPECT_EQ(okProbe->target.Get(), ok->Find("Label"));
    EXPECT_EQ(okProbe->partner.Get(), ok->Find("Label")->GetComponent<Tag>());
    EXPECT_EQ(okProbe->stops[0].Get(), ok);
    EXPECT_EQ(cancelProbe->target.Get(), cancel->Find("Label"));
    EXPECT_EQ(ok->rectTransform().sizeDelta, (Vector2{200, 80}));
    // Cancel's override gives only an anchoredPosition, so the size from the button prefab must
    // survive: rect overrides are merged value by value and do not replace the whole rect.
    EXPECT_EQ(cancel->rectTransform().sizeDelta, (Vector2{200, 80}));
    EXPECT_EQ(cancel->rectTransform().anchoredPosition, (Vector2{0, -100}));
    EXPECT_TRUE(ok->activeInHierarchy());
    EXPECT_FALSE(cancel->activeSelf());
    EXPECT_EQ(okProbe->awakeCount, 1);
    EXPECT_EQ(cancelProbe->awakeCount, 0);  // inactive: Awake waits for activation
    // Fields are filled in even though Awake has not run, so an object activated later already has
    // its values.
    EXPECT_EQ(cancelProbe->label, "button");

    // Title, Menu, Ok; not Cancel, and not Overlay's nothing.
    EXPECT_EQ(Probe::totalAwakes, 3);
    EXPECT_FALSE(world.Find("Overlay")->activeSelf());

    engine_->Step(1.0 / 60);
    ASSERT_EQ(world.rootCount(), 2u);  // the hidden build parent is gone
    EXPECT_EQ(world.GetRoot(0), result.roots[0]);  // file order at the top level
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SceneLoaderTest, SceneFromTextAndAbsolutePaths) {
    World& world = engine_->world();
    const SceneLoadResult fromText =
        SceneLoader::BuildSceneText(world, R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})", "inline");
    ASSERT_TRUE(fromText.ok()) << fromText.error;
    EXPECT_NE(world.Find("A/B"), nullptr);

    // The path is built from the scratch folder itself instead of being relative to the assets
    // folder as "scenes/main.json" is above.
    const SceneLoadResult fromAbsolute = SceneLoader::BuildPrefab(world, assets_ / "prefabs/button.json");
    ASSERT_TRUE(fromAbsolute.ok()) << fromAbsolute.error;
    EXPECT_EQ(fromAbsolute.root()->GetComponent<Probe>()->target.Get(), fromAbsolute.root()->Find("Label"));

    // The text ends after its single brace, so the error is at column 2, one past the last
    // character. The name passed in, "inline", opens the message in place of a file path.
    const SceneLoadResult bad = SceneLoader::BuildSceneText(world, "{", "inline");
    EXPECT_TRUE(bad.error.starts_with("inline: invalid JSON at line 1, column 2: ")) << bad.error;
}

}  // namespace
}  // namespace varunel::scenetest
