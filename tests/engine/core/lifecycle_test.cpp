/*
 * Pins down the order of lifecycle callbacks. A table of cases runs against a small parent and
 * child tree: `arrange` brings it into a starting state, the log is cleared, `act` makes the
 * change under test and the log is compared with the expected calls. Separate tests cover Start
 * and Update, which need several frames, and callbacks that throw. The rules that emerge are that
 * parents come before children, Awake happens once per behaviour, and OnEnable and OnDisable
 * follow the object's effective activity.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/Recorder.h"

namespace varunel {
namespace {

using testing::CallLog;
using testing::Recorder;

// Parent P with child C, each with a recorder of lifecycle calls only (no Start/Update noise).
struct Tree {
    CallLog log;  // before the engine: teardown still writes to it
    Engine engine;
    // The world owns these. A case that destroys one must not use its pointer after the Step that
    // removes it.
    GameObject* p = nullptr;
    GameObject* c = nullptr;
    Recorder* pr = nullptr;
    Recorder* cr = nullptr;

    // Built inactive so that setting up records nothing; `activate` then activates P.
    explicit Tree(bool activate = true) {
        p = &engine.world().CreateObject("P");
        // Must come before the recorders are added: on an active object AddComponent calls Awake
        // immediately.
        p->SetActive(false);
        c = &p->CreateChild("C");
        pr = &p->AddComponent<Recorder>(log, false);
        cr = &c->AddComponent<Recorder>(log, false);
        if (activate) p->SetActive(true);
        log.clear();
    }
};

struct LifecycleCase {
    const char* name;
    // May be null when the freshly built tree is already the wanted state.
    std::function<void(Tree&)> arrange;  // runs before recording starts
    std::function<void(Tree&)> act;
    CallLog expected;
};

// Found by GoogleTest through the argument's namespace, so a failure prints the case name and not
// the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsRunInThisOrder) {
    const LifecycleCase& tc = GetParam();
    // Built without activation, so a case can observe the first Awake itself.
    Tree tree(false);
    if (tc.arrange) tc.arrange(tree);
    tree.log.clear();
    tc.act(tree);
    EXPECT_EQ(tree.log, tc.expected);
}

// A "--" entry is pushed by `act` to split the log: calls before it happened at once, calls after
// it came from a later step.
const LifecycleCase kCases[] = {
    {"ActivatingParentAwakesParentThenChild", nullptr, [](Tree& t) { t.p->SetActive(true); },
     {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
    {"ReactivationEnablesWithoutSecondAwake",
     [](Tree& t) {
         t.p->SetActive(true);
         t.p->SetActive(false);
     },
     [](Tree& t) { t.p->SetActive(true); }, {"P.OnEnable", "C.OnEnable"}},
    {"DeactivatingParentDisablesParentThenChild", [](Tree& t) { t.p->SetActive(true); },
     [](Tree& t) { t.p->SetActive(false); }, {"P.OnDisable", "C.OnDisable"}},
    {"InactiveChildIsLeftAloneWhenParentToggles",
     [](Tree& t) {
         t.p->SetActive(true);
         t.c->SetActive(false);
     },
     [](Tree& t) {
         // C's own flag is off, so it is skipped both when P goes and when P returns.
         t.p->SetActive(false);
         t.p->SetActive(true);
     },
     {"P.OnDisable", "P.OnEnable"}},
    {"ChildActivatedUnderInactiveParentWaitsForParent", [](Tree& t) { t.c->SetActive(false); },
     [](Tree& t) {
         // Sets only C's own flag. With P inactive nothing runs yet, so "--" comes first in the
         // log.
         t.c->SetActive(true);
         t.log.push_back("--");
         t.p->SetActive(true);
     },
     {"--", "P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}},
    {"DestroyingNeverActivatedObjectCallsNothing", nullptr,
     [](Tree& t) {
         // No Awake ever ran, so OnDestroy is not called either.
         Destroy(t.p);
         t.engine.Step(0.1);
     },
     {}},
    {"DestroyingInactiveObjectAfterAwakeCallsOnlyOnDestroy",
     [](Tree& t) {
         t.p->SetActive(true);
         t.p->SetActive(false);
     },
     [](Tree& t) {
         // Both objects are already disabled, so OnDisable is not repeated, but having been awake
         // they still get OnDestroy.
         Destroy(t.p);
         t.engine.Step(0.1);
     },
     {"P.OnDestroy", "C.OnDestroy"}},
    {"DestroyingParentDisablesAllThenDestroysAll", [](Tree& t) { t.p->SetActive(true); },
     [](Tree& t) {
         Destroy(t.p);
         t.log.push_back("--");  // nothing happens before the end of the frame
         // The whole subtree is disabled before the first OnDestroy, so OnDestroy code finds no
         // part of it still enabled.
         t.engine.Step(0.1);
     },
     {"--", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
    {"DestroyingComponentTouchesOnlyIt", [](Tree& t) { t.p->SetActive(true); },
     [](Tree& t) {
         // Removes the component and leaves object C in place; P records nothing.
         Destroy(t.cr);
         t.engine.Step(0.1);
     },
     {"C.OnDisable", "C.OnDestroy"}},
    {"AddComponentOnActiveObjectAwakesAtOnce", [](Tree& t) { t.p->SetActive(true); },
     [](Tree& t) {
         t.c->AddComponent<Recorder>(t.log, false);
         t.log.push_back("--");
     },
     {"C.Awake", "C.OnEnable", "--"}},
    {"AddComponentOnInactiveObjectWaitsForActivation", nullptr,
     [](Tree& t) {
         // C now has two recorders with the same label. Each finishes its own Awake and OnEnable
         // before the next begins, so the C pair appears twice.
         t.c->AddComponent<Recorder>(t.log, false);
         t.log.push_back("--");
         t.p->SetActive(true);
     },
     {"--", "P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "C.Awake", "C.OnEnable"}},
    {"DisabledBehaviourAwakesButIsNotEnabled", [](Tree& t) { t.cr->SetEnabled(false); },
     [](Tree& t) {
         // Awake depends on the object being active, not on the behaviour being enabled; OnEnable
         // waits for SetEnabled(true).
         t.p->SetActive(true);
         t.log.push_back("--");
         t.cr->SetEnabled(true);
         t.cr->SetEnabled(false);
     },
     {"P.Awake", "P.OnEnable", "C.Awake", "--", "C.OnEnable", "C.OnDisable"}},
    {"AwakeDeactivatingItsObjectStopsTheActivation",
     [](Tree& t) { t.pr->onAwake = [&t] { t.p->SetActive(false); }; },
     [](Tree& t) { t.p->SetActive(true); }, {"P.Awake"}},
    {"OnEnableDeactivatingAChildSkipsIt", [](Tree& t) { t.pr->onEnable = [&t] { t.c->SetActive(false); }; },
     [](Tree& t) { t.p->SetActive(true); }, {"P.Awake", "P.OnEnable"}},
    {"ReparentingFollowsTheNewParentsActivity",
     [](Tree& t) {
         t.p->SetActive(true);
         t.engine.world().CreateObject("Off").SetActive(false);
     },
     [](Tree& t) {
         // Moving under an inactive parent disables C, and moving back enables it without a second
         // Awake.
         t.c->SetParent(t.engine.world().Find("Off"));
         t.log.push_back("--");
         t.c->SetParent(t.p);
     },
     {"C.OnDisable", "--", "C.OnEnable"}},
};

// The case name becomes part of the test name, so it must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Behaviour, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Behaviour, StartRunsOnceBeforeFirstUpdateAndLateActivationsStartNextFrame) {
    CallLog log;
    Engine engine;
    GameObject& a = engine.world().CreateObject("A");
    GameObject& b = engine.world().CreateObject("B");
    b.SetActive(false);
    auto& ra = a.AddComponent<Recorder>(log);
    b.AddComponent<Recorder>(log);
    ra.onUpdate = [&] { b.SetActive(true); };  // B comes later in order, yet must not update this frame
    log.clear();
    engine.Step(0.1);
    EXPECT_EQ(log, (CallLog{"A.Start", "A.Update", "B.Awake", "B.OnEnable"}));
    log.clear();
    // B's pending Start runs before A's Update: a frame finishes its Start calls before the first
    // Update.
    engine.Step(0.1);
    EXPECT_EQ(log, (CallLog{"B.Start", "A.Update", "B.Update"}));
}

TEST(Behaviour, UpdateFollowsHierarchyOrderAndSiblingChanges) {
    CallLog log;
    Engine engine;
    GameObject& a = engine.world().CreateObject("A");
    GameObject& b = a.CreateChild("B");
    GameObject& d = b.CreateChild("D");
    GameObject& c = a.CreateChild("C");
    GameObject& e = engine.world().CreateObject("E");
    for (GameObject* o : {&e, &c, &d, &b, &a}) o->AddComponent<Recorder>(log);  // added out of order on purpose
    engine.Step(0.1);
    log.clear();
    engine.Step(0.1);
    // Depth-first order: a parent, then each child with its whole subtree, then the next root.
    EXPECT_EQ(log, (CallLog{"A.Update", "B.Update", "D.Update", "C.Update", "E.Update"}));
    // C moves ahead of B, and E goes from last root to child of D. E still runs last, now because
    // D's subtree ends the tree.
    c.SetSiblingIndex(0);
    e.SetParent(&d, 0);
    log.clear();
    engine.Step(0.1);
    EXPECT_EQ(log, (CallLog{"A.Update", "C.Update", "B.Update", "D.Update", "E.Update"}));
}

TEST(Behaviour, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    testing::LogCapture capture;
    CallLog log;
    Engine engine;
    GameObject& a = engine.world().CreateObject("A");
    GameObject& b = engine.world().CreateObject("B");
    auto& ra = a.AddComponent<Recorder>(log);
    b.AddComponent<Recorder>(log);
    // The recorder logs the call before running the hook, so "A.Update" is written even though the
    // hook throws.
    ra.onUpdate = [] { throw std::runtime_error("broken panel"); };
    // Not derived from std::exception, so there is no message to read and the log says "unknown
    // exception".
    ra.onDisable = [] { throw 42; };
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.Update"), 2);
    // One per frame: a throwing Update is logged, but the behaviour stays enabled and is called
    // again.
    EXPECT_EQ(capture.Count(LogKind::Exception), 2);
    EXPECT_TRUE(capture.Has(LogKind::Exception, {"Update", "Recorder", "'A'", "broken panel"}));
    // OnDisable throws here, yet the deactivation still completes, as the last check shows.
    a.SetActive(false);
    EXPECT_TRUE(capture.Has(LogKind::Exception, {"OnDisable", "'A'", "unknown exception"}));
    EXPECT_FALSE(ra.isActiveAndEnabled());
}

}  // namespace
}  // namespace varunel
