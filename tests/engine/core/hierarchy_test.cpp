/*
 * Checks the object tree: path lookup, reparenting and sibling order, component searches, deferred
 * destruction and scene reload. Objects and components belong to the world, and the tests hold
 * plain references to them, so a Handle is what tells whether something still exists after a
 * frame. Destroy only marks its target; the removal happens during Step, which is why the checks
 * come in pairs before and after one. Where order matters, Recorder components write their
 * lifecycle calls into a shared log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/Recorder.h"

namespace varunel {
namespace {

using testing::CallLog;
using testing::Recorder;

// Has no lifecycle callbacks, so it adds nothing to a log; it serves as a target for lookups and
// handles.
class Marker : public Component {
public:
    explicit Marker(int v) : value(v) {}
    int value;
};

// Lets a search for Marker meet a derived type.
class SpecialMarker : public Marker {
public:
    SpecialMarker() : Marker(99) {}
};

TEST(GameObject, FindFollowsPathsAmongDescendantsIncludingInactive) {
    Engine engine;
    World& world = engine.world();
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panelA = canvas.CreateChild("Panel");
    GameObject& panelB = canvas.CreateChild("Panel");  // same name: only B has the button
    GameObject& button = panelB.CreateChild("Button");
    panelB.SetActive(false);

    EXPECT_EQ(canvas.Find("Panel"), &panelA);
    // The first Panel has no Button, so the search must go on to the next sibling of the same
    // name. Stopping at the first match would give null.
    EXPECT_EQ(canvas.Find("Panel/Button"), &button);
    EXPECT_EQ(world.Find("Canvas/Panel/Button"), &button);
    // A leading slash is accepted at world level, but an empty segment inside a path, as tested
    // below, matches nothing.
    EXPECT_EQ(world.Find("/Canvas/Panel/Button"), &button);
    EXPECT_EQ(canvas.Find("Button"), nullptr);  // paths are exact, not a deep search
    EXPECT_EQ(canvas.Find(""), nullptr);
    EXPECT_EQ(canvas.Find("Panel//Button"), nullptr);
    EXPECT_EQ(world.Find("Nope"), nullptr);
    EXPECT_EQ(button.path(), "Canvas/Panel/Button");
    EXPECT_EQ(canvas.parent(), nullptr);
    EXPECT_EQ(button.parent(), &panelB);
}

TEST(GameObject, SetParentKeepsOrderAndRefusesCycles) {
    testing::LogCapture capture;
    Engine engine;
    World& world = engine.world();
    GameObject& a = world.CreateObject("A");
    GameObject& b = a.CreateChild("B");
    GameObject& c = a.CreateChild("C");
    GameObject& d = world.CreateObject("D");

    // Inserting at index 1 turns B, C into B, D, C. D also leaves the root list, so one root
    // remains.
    d.SetParent(&a, 1);
    EXPECT_EQ(a.GetChild(0), &b);
    EXPECT_EQ(a.GetChild(1), &d);
    EXPECT_EQ(a.GetChild(2), &c);
    EXPECT_EQ(world.rootCount(), 1u);
    EXPECT_EQ(d.siblingIndex(), 1);

    // Out-of-range indices are clamped: -5 becomes 0 and gives C, B, D. After B moves first, 100
    // becomes the last index, 2, giving C, D, B.
    c.SetSiblingIndex(-5);
    EXPECT_EQ(a.GetChild(0), &c);
    b.SetAsFirstSibling();
    EXPECT_EQ(b.siblingIndex(), 0);
    b.SetSiblingIndex(100);
    EXPECT_EQ(b.siblingIndex(), 2);

    a.SetParent(&d);  // d is a's child: refused
    EXPECT_EQ(a.parent(), nullptr);
    // An object cannot be its own parent either, which makes this the second error.
    a.SetParent(&a);
    EXPECT_EQ(capture.Count(LogKind::Error), 2);
    // The path 'A/D' in the message names the refused parent by its place in the tree.
    EXPECT_TRUE(capture.Has(LogKind::Error, {"'A'", "descendant", "'A/D'"}));

    // A null parent makes D a root again, placed after the existing one.
    d.SetParent(nullptr);
    EXPECT_EQ(world.rootCount(), 2u);
    EXPECT_EQ(world.GetRoot(1), &d);
}

TEST(GameObject, ComponentLookupsByTypeAndActivity) {
    Engine engine;
    GameObject& root = engine.world().CreateObject("Root");
    GameObject& off = root.CreateChild("Off");
    GameObject& deep = off.CreateChild("Deep");
    GameObject& on = root.CreateChild("On");
    off.SetActive(false);
    Marker& m1 = root.AddComponent<Marker>(1);
    Marker& m2 = deep.AddComponent<Marker>(2);
    // Added before m4, and component order decides which one a single lookup returns.
    SpecialMarker& m3 = on.AddComponent<SpecialMarker>();
    Marker& m4 = on.AddComponent<Marker>(4);

    EXPECT_EQ(root.GetComponent<Marker>(), &m1);
    EXPECT_EQ(on.GetComponent<Marker>(), &m3);  // a derived type matches its base, first in order wins
    EXPECT_EQ(on.GetComponents<Marker>(), (std::vector<Marker*>{&m3, &m4}));
    EXPECT_EQ(on.GetComponent<Recorder>(), nullptr);
    // m2 is left out: Deep's own flag is on, but its parent Off is inactive. Passing true includes
    // it, in depth-first order.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&m1, &m3, &m4}));
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&m1, &m2, &m3, &m4}));
    // The starting object is subject to the activity check as well, so an inactive start finds
    // nothing.
    EXPECT_EQ(off.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(off.GetComponentInChildren<Marker>(true), &m2);
    EXPECT_EQ(deep.GetComponentInParent<Marker>(), &m1);  // Deep and Off are inactive, Root is not
    EXPECT_EQ(deep.GetComponentInParent<Marker>(true), &m2);
    // The upward search begins at the component's own object, where m3 sits beside m4.
    EXPECT_EQ(m4.GetComponentInParent<SpecialMarker>(), &m3);
    EXPECT_EQ(&m4.gameObject(), &on);
    EXPECT_EQ(m4.name(), "On");
}

TEST(Destroy, TakesEffectAtEndOfFrameAndEmptiesHandles) {
    CallLog log;
    Engine engine;
    World& world = engine.world();
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    GameObject& child = b.CreateChild("Child");
    auto& ra = a.AddComponent<Recorder>(log);
    auto& rb = b.AddComponent<Recorder>(log);
    Marker& marker = child.AddComponent<Marker>(7);
    Handle<GameObject> hb = &b;
    Handle<GameObject> hChild = &child;
    Handle<Marker> hMarker = &marker;
    Handle<Behaviour> hRa = &ra;
    // Uses up the Start calls, so the next frame records only updates and the destruction.
    engine.Step(0.1);

    ra.onUpdate = [&] {
        Destroy(&b);
        Destroy(hb);  // twice (here through the handle) is harmless
        EXPECT_EQ(hb.Get(), &b);  // still there for the rest of the frame
        EXPECT_TRUE(b.IsDestroying());
        // The mark covers the whole subtree at once, components included, although only B was
        // passed to Destroy.
        EXPECT_TRUE(child.IsDestroying());
        EXPECT_TRUE(marker.IsDestroying());
    };
    log.clear();
    engine.Step(0.1);
    // B is later in order than A: once Destroy was called it gets no Update.
    EXPECT_EQ(log, (CallLog{"A.Update", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_TRUE(hb.Empty());
    EXPECT_TRUE(hChild.Empty());
    EXPECT_EQ(hMarker.Get(), nullptr);
    EXPECT_FALSE(hMarker);
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(world.rootCount(), 1u);
    // Handles to survivors are unaffected.
    EXPECT_EQ(hRa.Get(), &ra);
    EXPECT_TRUE(hb == Handle<GameObject>());  // empty handles compare equal
    (void)rb;
}

TEST(Destroy, OnDestroyMayDestroyMoreInTheSamePass) {
    CallLog log;
    Engine engine;
    World& world = engine.world();
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    // This hook runs while the engine is already removing objects, and B must go in that same pass
    // instead of waiting a frame.
    a.AddComponent<Recorder>(log).onDestroy = [&] { Destroy(&b); };
    b.AddComponent<Recorder>(log);
    Handle<GameObject> hb = &b;
    Destroy(&a);
    log.clear();
    engine.Step(0.1);
    EXPECT_TRUE(hb.Empty());
    // A was marked before the frame, so it neither starts nor updates.
    EXPECT_EQ(log, (CallLog{"B.Start", "B.Update", "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
}

TEST(World, SceneReloadReplacesAllButPersistentTopLevelObjects) {
    CallLog log;
    Engine engine;
    World& world = engine.world();
    GameObject& keep = world.CreateObject("Keep");
    keep.SetPersistent(true);
    GameObject& panel = world.CreateObject("Panel");
    panel.AddComponent<Recorder>(log, false);
    Handle<GameObject> hKeep = &keep, hPanel = &panel;
    int rebuilds = 0;
    // The request only stores the callback. The next Step removes the old scene first and then
    // calls it, so the new Panel never coexists with the old one.
    world.RequestSceneReload([&] {
        log.push_back("rebuild");
        ++rebuilds;
        world.CreateObject("Panel").AddComponent<Recorder>(log, false);
    });
    EXPECT_TRUE(world.sceneReloadPending());
    log.clear();
    engine.Step(0.1);
    EXPECT_EQ(log, (CallLog{"Panel.OnDisable", "Panel.OnDestroy", "rebuild", "Panel.Awake", "Panel.OnEnable"}));
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(world.sceneReloadPending());
    EXPECT_EQ(hKeep.Get(), &keep);
    EXPECT_TRUE(hPanel.Empty());
    ASSERT_NE(world.Find("Panel"), nullptr);
    EXPECT_EQ(world.rootCount(), 2u);
    // The request is used up by one frame; a second Step must not rebuild again.
    engine.Step(0.1);
    EXPECT_EQ(rebuilds, 1);
}

TEST(Engine, TeardownDisablesAndDestroysEverything) {
    CallLog log;
    {
        Engine engine;
        GameObject& keep = engine.world().CreateObject("Keep");
        // Persistence spares an object from scene reloads, not from the end of its engine.
        keep.SetPersistent(true);
        keep.AddComponent<Recorder>(log, false);
        // Forgets Awake and OnEnable, leaving just what teardown writes.
        log.clear();
    }
    EXPECT_EQ(log, (CallLog{"Keep.OnDisable", "Keep.OnDestroy"}));
    EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
}  // namespace varunel
