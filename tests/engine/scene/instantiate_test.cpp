/*
 * Tests copying object trees, both from a prefab file and from a live object. A copy gets its own
 * objects and components; references that point inside the copied tree move to the copies, while
 * those that point outside keep their targets. References are set before Awake runs, and Awake
 * waits while the copy is inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "scene_fixture.h"

namespace varunel::scenetest {
namespace {

// The "." in stops refers to the Card itself and "Face" to its child, so both kinds of inner
// reference can be checked in a copy.
constexpr const char* kCard = R"({
  "name": "Card",
  "rect": {"sizeDelta": [300, 400], "anchoredPosition": [5, 6]},
  "components": [{"type": "Probe", "label": "card", "target": "Face", "stops": [".", "Face"],
                  "sound": {"clip": "audio/click.wav", "volume": 0.5}}],
  "children": [{"name": "Face", "components": [{"type": "Tag", "tag": "face"}]}]
})";

class InstantiateTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        WriteAsset("prefabs/card.json", kCard);
    }
};

TEST_F(InstantiateTest, PrefabCopiesAreIndependentAndWiredBeforeAwake) {
    World& world = engine_->world();
    GameObject& table = world.CreateObject("Table");
    GameObject* first = Instantiate("prefabs/card.json", &table);
    GameObject* second = Instantiate("prefabs/card.json", &table);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), &table);
    EXPECT_EQ(table.childCount(), 2u);

    Probe* p1 = first->GetComponent<Probe>();
    Probe* p2 = second->GetComponent<Probe>();
    // Each copy must point to its own Face. A reference resolved by name across the whole world
    // could give both copies the same one.
    EXPECT_EQ(p1->target.Get(), first->Find("Face"));
    EXPECT_EQ(p2->target.Get(), second->Find("Face"));
    EXPECT_TRUE(p1->targetSetAtAwake);
    EXPECT_EQ(p1->awakeCount, 1);

    // A missing prefab gives null and one logged error, and leaves the table with the two children
    // it had.
    EXPECT_EQ(Instantiate("prefabs/none.json", &table), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "prefabs/none.json: file not found");
    EXPECT_EQ(table.childCount(), 2u);
}

TEST_F(InstantiateTest, CopyOfAnObjectRemapsInnerReferencesAndKeepsOuterOnes) {
    World& world = engine_->world();
    GameObject& outside = world.CreateObject("Outside");
    Tag& outsideTag = outside.AddComponent<Tag>();
    const SceneLoadResult loaded = SceneLoader::BuildPrefab(world, "prefabs/card.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    GameObject& original = *loaded.root();
    // This component type is not carried over to a copy: the copy is still made, without it, and a
    // warning names the type.
    original.AddComponent<Unlisted>();
    Probe& op = *original.GetComponent<Probe>();
    // Runtime changes since the load are copied too: the copy is of the object, not of its file.
    op.count = 42;
    // These two references leave the tree, unlike those loaded from the file. With the added stop
    // the list mixes both kinds: two inner entries, then one outer.
    op.partner = &outsideTag;
    op.stops.push_back(&outside);
    original.rectTransform().localRotation = 30;

    // The copy goes under an object that its references also point to. Being the new parent does
    // not make that object part of the copied tree, so those references must stay as they are.
    GameObject* copy = Instantiate(original, &outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &outside);
    EXPECT_EQ(copy->name(), "Card");
    EXPECT_EQ(copy->rectTransform().sizeDelta, (Vector2{300, 400}));
    EXPECT_EQ(copy->rectTransform().anchoredPosition, (Vector2{5, 6}));
    EXPECT_EQ(copy->rectTransform().localRotation, 30.0f);

    Probe* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, &op);
    EXPECT_EQ(cp->count, 42);
    EXPECT_EQ(cp->label, "card");
    EXPECT_EQ(cp->sound.volume, 0.5f);
    EXPECT_EQ(cp->sound.clip.path, "audio/click.wav");
    // Inside the copied tree: the copies. Outside it: the same targets.
    EXPECT_EQ(cp->target.Get(), copy->Find("Face"));
    ASSERT_EQ(cp->stops.size(), 3u);
    EXPECT_EQ(cp->stops[0].Get(), copy);
    EXPECT_EQ(cp->stops[1].Get(), copy->Find("Face"));
    EXPECT_EQ(cp->stops[2].Get(), &outside);
    EXPECT_EQ(cp->partner.Get(), &outsideTag);
    EXPECT_TRUE(cp->targetSetAtAwake);
    // The copy's own Awake ran, and ran once.
    EXPECT_EQ(cp->awakeCount, 1);

    Tag* face = copy->Find("Face")->GetComponent<Tag>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->tag(), "face");
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.back().kind, LogKind::Warning);
    EXPECT_NE(log_.back().message.find("Unlisted"), std::string::npos) << log_.back().message;

    // An inactive original gives an inactive copy whose Awake waits.
    original.SetActive(false);
    // Without a parent argument the copy becomes a root object.
    GameObject* sleeping = Instantiate(original);
    ASSERT_NE(sleeping, nullptr);
    EXPECT_EQ(sleeping->parent(), nullptr);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_EQ(sleeping->GetComponent<Probe>()->awakeCount, 0);

    // After one step, no object named "~instantiating" may be left in the world by the copies made
    // above.
    engine_->Step(1.0 / 60);
    EXPECT_EQ(world.Find("~instantiating"), nullptr);
}

}  // namespace
}  // namespace varunel::scenetest
