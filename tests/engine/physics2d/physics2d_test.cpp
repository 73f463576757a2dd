/*
 * Exercises 2D collision through a real engine: direct overlap queries, the reports that triggers
 * send, velocity-driven movement and the count of contacts found per frame. Shape tests ask
 * Physics2D::Touching right after placing the objects, so they need no frame for their answer.
 * Trigger tests move or remove objects between frames and compare the full history a Recorder
 * heard. The last test uses Touching over every pair as the reference for what one engine step
 * must find.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/KinematicBody2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace varunel {
namespace {

// Writes every report it hears as "Enter:Other", "Stay:Other", "Exit:Other".
class Recorder : public Behaviour, public TriggerListener2D {
public:
    // Reports are appended in order of arrival and never cleared, so a test compares the whole
    // history: a repeated or misplaced report fails just as a missing one does.
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override { heard.push_back("Enter:" + other.name()); }
    void OnTriggerStay2D(Collider2D& other) override { heard.push_back("Stay:" + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { heard.push_back("Exit:" + other.name()); }
};

enum class Kind { Box, Circle, Capsule, Edge };

// Each shape is about 100 units across around its object's pivot.
Collider2D& AddShape(GameObject& object, Kind kind) {
    switch (kind) {
        case Kind::Box: return object.AddComponent<BoxCollider2D>();  // 100 × 100
        case Kind::Circle: return object.AddComponent<CircleCollider2D>();  // radius 50
        case Kind::Capsule: {
            auto& capsule = object.AddComponent<CapsuleCollider2D>();
            capsule.size = {100, 100};  // a circle of radius 50 at its extremes
            capsule.direction = CapsuleDirection2D::Horizontal;
            return capsule;
        }
        case Kind::Edge: return object.AddComponent<EdgeCollider2D>();  // (−50, 0)–(50, 0)
    }
    throw std::logic_error("kind");
}

// The array is indexed by the enumerator's value, so its order must follow the declaration order
// of Kind; a new kind needs a name at the same position.
const char* KindName(Kind k) {
    const char* names[] = {"box", "circle", "capsule", "edge"};
    return names[static_cast<int>(k)];
}

class Physics2DTest : public ::testing::Test {
protected:
    // The position is set before the caller adds colliders, so they start out where the test wants
    // them. The returned reference is only good until a Destroy of the object takes effect.
    GameObject& Make(const std::string& name, Vector2 position) {
        GameObject& o = engine.world().CreateObject(name);
        o.rectTransform().SetPosition(position);
        return o;
    }
    // One sixtieth of a second per call, so 30 calls make half a second.
    void Frame() { engine.Step(1.0 / 60); }

    // GoogleTest builds a new fixture for each test, so objects and contacts from one test cannot
    // show up in the next.
    Engine engine;
};

// Every pair of shapes, side by side along x: touching when their centres are 99 apart, not at 101
// (an edge is a flat line, so against it the other shape is placed above instead).
TEST_F(Physics2DTest, EveryPairOfShapesTouchesWhenCloseAndNotWhenApart) {
    const Kind kinds[] = {Kind::Box, Kind::Circle, Kind::Capsule, Kind::Edge};
    for (Kind ka : kinds) {
        // Both loops run over the full list, giving 16 ordered pairs: box with circle and circle
        // with box are separate rounds, so Touching is tried with its arguments either way round.
        for (Kind kb : kinds) {
            SCOPED_TRACE(std::string(KindName(ka)) + " with " + KindName(kb));
            const bool edgeInvolved = ka == Kind::Edge || kb == Kind::Edge;
            // Against an edge the other shape reaches 50 towards it (both edges: they cross at any gap < 100).
            const Vector2 axis = edgeInvolved && !(ka == Kind::Edge && kb == Kind::Edge) ? Vector2{0, 1} : Vector2{1, 0};
            // The reach is the sum of both half extents along the axis: 50 + 50 for two solid
            // shapes, but 50 + 0 when one is an edge lying flat across it. Two edges are shifted
            // along their own line: at gap 99 they cover 250 to 350 and 349 to 449 and share a
            // unit, at 101 the second starts at 351.
            const float reach = edgeInvolved && !(ka == Kind::Edge && kb == Kind::Edge) ? 50 : 100;
            for (const auto& [gap, touching] : std::vector<std::pair<float, bool>>{{reach - 1, true}, {reach + 1, false}}) {
                GameObject& a = Make("A", {300, 300});
                GameObject& b = Make("B", Vector2{300, 300} + axis * gap);
                Collider2D& ca = AddShape(a, ka);
                Collider2D& cb = AddShape(b, kb);
                EXPECT_EQ(Physics2D::Touching(ca, cb), touching) << "gap " << gap;
                Destroy(&a);
                Destroy(&b);
                // Destroyed objects are released by later frames, so stepping here keeps them from
                // piling up over the 32 rounds.
                Frame();
            }
        }
    }
}

// Rotation and scale of the object (and of its parent) reach the shape.
TEST_F(Physics2DTest, ShapesFollowRotationAndScale) {
    // With the box upright its corner is at (350, 350) and the circle's centre at (368, 368),
    // about 25.5 away and more than the radius of 20, although their bounding rectangles overlap.
    // Turned by 45 degrees, the corner rises to 70.7 above the centre while the circle's lowest
    // point is at 69.7, so they touch.
    struct Case {
        const char* what;
        float rotation;
        Vector3 scale;
        // For the scaled cases the half width is 100 and the circle's near side is at 119 - 20 =
        // 99, so it touches. The half height stays 50 while the circle starts at 71 - 20 = 51, so
        // it does not.
        Vector2 circleAt;
        bool touching;
    } cases[] = {
        {"an upright box's corner region is empty", 0, Vector3::One(), {300 + 50 + 18, 300 + 50 + 18}, false},
        {"turned by 45 degrees its corner points at the circle", 45, Vector3::One(), {300, 300 + 70.7f + 19}, true},
        {"turned, the old corner region stays empty", 45, Vector3::One(), {300 + 50 + 18, 300 + 50 + 18}, false},
        {"scaled twice as wide it reaches further", 0, {2, 1, 1}, {300 + 100 + 19, 300}, true},
        {"but not higher", 0, {2, 1, 1}, {300, 300 + 50 + 21}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = Make("Parent", {300, 300});
        GameObject& boxObject = parent.CreateChild("Box");
        // The child sits exactly on the parent's position, so turning or scaling the parent
        // changes the box around its own centre and does not carry it away.
        boxObject.rectTransform().SetPosition({300, 300});
        // Only the parent is turned and scaled. The box object's own values stay at their
        // defaults, so a shape that ignored its ancestors would fail here.
        parent.rectTransform().localRotation = c.rotation;
        parent.rectTransform().localScale = c.scale;
        auto& box = boxObject.AddComponent<BoxCollider2D>();
        // The circle's object is outside the parent, so its radius remains 20 in the scaled cases.
        auto& circle = Make("Circle", c.circleAt).AddComponent<CircleCollider2D>();
        circle.radius = 20;
        EXPECT_EQ(Physics2D::Touching(box, circle), c.touching);
        Destroy(&parent);
        Destroy(&circle.gameObject());
        Frame();
    }
}

TEST_F(Physics2DTest, ATriggerReportsEnterStayAndExitToBothSides) {
    GameObject& basket = Make("Basket", {500, 200});
    auto& trigger = basket.AddComponent<BoxCollider2D>();
    // Only the basket's collider is a trigger, yet both objects are expected to hear the reports.
    trigger.isTrigger = true;
    auto& basketEars = basket.AddComponent<Recorder>();
    GameObject& ball = Make("Ball", {500, 600});
    ball.AddComponent<CircleCollider2D>();
    auto& ballEars = ball.AddComponent<Recorder>();

    // The ball starts far above the basket, so this frame must produce nothing.
    Frame();
    // The basket covers y 150 to 250 and the ball now covers 210 to 310. The three frames that
    // follow give one Enter and two Stays.
    ball.rectTransform().SetPosition({500, 260});
    Frame();
    Frame();
    Frame();
    ball.rectTransform().SetPosition({500, 600});
    Frame();
    // The frame before this one gives the Exit in place of a Stay; this extra one shows that the
    // Exit is not repeated.
    Frame();
    const std::vector<std::string> expected = {"Enter:Ball", "Stay:Ball", "Stay:Ball", "Exit:Ball"};
    EXPECT_EQ(basketEars.heard, expected);
    EXPECT_EQ(ballEars.heard, (std::vector<std::string>{"Enter:Basket", "Stay:Basket", "Stay:Basket", "Exit:Basket"}));
}

TEST_F(Physics2DTest, PairsWithoutATriggerAndShapesOfOneObjectNeverReport) {
    GameObject& a = Make("A", {500, 500});
    a.AddComponent<BoxCollider2D>();
    auto& aEars = a.AddComponent<Recorder>();
    // A covers x 450 to 550 and B 470 to 570, so they do overlap; silence can only come from
    // neither being a trigger.
    GameObject& b = Make("B", {520, 500});
    b.AddComponent<CircleCollider2D>();
    auto& bEars = b.AddComponent<Recorder>();
    GameObject& c = Make("C", {900, 900});
    c.AddComponent<BoxCollider2D>().isTrigger = true;
    // Both triggers on C overlap each other but belong to one object, and C is too far from A and
    // B to meet them.
    c.AddComponent<CircleCollider2D>().isTrigger = true;
    auto& cEars = c.AddComponent<Recorder>();
    Frame();
    Frame();
    EXPECT_TRUE(aEars.heard.empty());
    EXPECT_TRUE(bEars.heard.empty());
    EXPECT_TRUE(cEars.heard.empty());
    // The count shows that such pairs are not kept as contacts at all, rather than kept and left
    // unreported.
    EXPECT_EQ(Physics2D::Of(engine).contactCount(), 0u);
}

// A collider that goes away ends its contacts at once; only listeners still active hear the Exit.
TEST_F(Physics2DTest, GoingAwayEndsTheContactAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each receives
        // the ball of its own round.
        void (*leave)(GameObject& ball);
        std::vector<std::string> ballHears;
    } cases[] = {
        {"deactivated", [](GameObject& ball) { ball.SetActive(false); }, {"Enter:Basket"}},
        {"collider disabled", [](GameObject& ball) { ball.GetComponent<Collider2D>()->SetEnabled(false); },
         {"Enter:Basket", "Exit:Basket"}},
        {"destroyed", [](GameObject& ball) { Destroy(&ball); }, {"Enter:Basket"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& basket = Make("Basket", {500, 200});
        basket.AddComponent<BoxCollider2D>().isTrigger = true;
        auto& basketEars = basket.AddComponent<Recorder>();
        // The ball covers y 180 to 280 and the basket 150 to 250, so the first frame already gives
        // the Enter.
        GameObject& ball = Make("Ball", {500, 230});
        const Handle<GameObject> ballAlive(&ball);  // the destroyed case frees the ball two frames on
        ball.AddComponent<CircleCollider2D>();
        auto& ballEars = ball.AddComponent<Recorder>();
        Frame();
        // No frame runs between this call and the copy of the ball's reports. In the disabled case
        // the Exit must therefore come from within the call, not from the next step.
        c.leave(ball);
        const std::vector<std::string> ballHeard = ballEars.heard;  // read before a destroy frees it
        Frame();
        Frame();
        // Two more frames have passed by now, so this also rules out a late Stay or a second Exit.
        EXPECT_EQ(basketEars.heard, (std::vector<std::string>{"Enter:Ball", "Exit:Ball"}));
        EXPECT_EQ(ballHeard, c.ballHears);
        Destroy(&basket);
        // The handle yields null once the ball is gone, as in the destroyed case; in the other two
        // the ball still exists and has to be removed before the next round.
        if (GameObject* left = ballAlive.Get()) Destroy(left);
        Frame();
    }
}

TEST_F(Physics2DTest, AKinematicBodyMovesInGameTime) {
    GameObject& ball = Make("Ball", {100, 1000});
    // Velocity is in units per second: half a second moves the ball by (30, -60), from (100, 1000)
    // to (130, 940).
    ball.AddComponent<KinematicBody2D>().velocity = {60, -120};
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(ball.rectTransform().position().x, 130, 1e-3);
    EXPECT_NEAR(ball.rectTransform().position().y, 940, 1e-3);
    // The engine is still stepped by a sixtieth each frame, but at scale 0 no game time passes and
    // the ball must stay put.
    Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i) Frame();
    // The scale is set through a static call, not on this fixture's engine, so it is put back
    // before the test ends.
    Time::SetTimeScale(1);
    EXPECT_NEAR(ball.rectTransform().position().y, 940, 1e-3);
}

// The swept broad phase finds exactly the pairs a test of every pair finds, also among many.
TEST_F(Physics2DTest, TheBroadPhaseMissesNoPair) {
    // The fixed seed repeats the same layout on each run. Adding, removing or reordering draws
    // below changes the layout for all objects after that point.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1080), y(0, 1920), size(10, 120);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = Make("O" + std::to_string(i), {x(random), y(random)});
        // Reuses the size range for angles, giving 30 to 360 degrees.
        o.rectTransform().localRotation = size(random) * 3;
        Collider2D* c = nullptr;
        switch (i % 4) {
            case 0: c = &o.AddComponent<BoxCollider2D>(); static_cast<BoxCollider2D*>(c)->size = {size(random), size(random)}; break;
            case 1: c = &o.AddComponent<CircleCollider2D>(); static_cast<CircleCollider2D*>(c)->radius = size(random) / 2; break;
            case 2: c = &o.AddComponent<CapsuleCollider2D>(); static_cast<CapsuleCollider2D*>(c)->size = {size(random) / 2, size(random)}; break;
            default: {
                auto& edge = o.AddComponent<EdgeCollider2D>();
                // Three points give a bent line of two segments, unlike the straight default edge.
                edge.points = {{-size(random), 0}, {0, size(random)}, {size(random), 0}};
                c = &edge;
            }
        }
        // Shapes repeat every 4 objects and triggers every 3, so in each run of 12 every shape
        // occurs once as a trigger and twice as a plain collider.
        c->isTrigger = i % 3 == 0;
        all.push_back(c);
    }
    // The reference count must apply the same rule as the engine step: at least one of the two is
    // a trigger. Each object has a single collider here, so the rule about shapes of one object
    // does not come into play.
    std::size_t expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if ((all[i]->isTrigger || all[j]->isTrigger) && Physics2D::Touching(*all[i], *all[j])) ++expected;
    Frame();
    // Guards against a layout with hardly any contacts, where both counts could agree without
    // proving much.
    EXPECT_GT(expected, 10u);
    EXPECT_EQ(Physics2D::Of(engine).contactCount(), expected);
    // 300 × 300 / 8 is 11250, about a quarter of the 44850 possible pairs; testing them all would
    // find the right contacts but fail here.
    EXPECT_LT(Physics2D::Of(engine).pairsTested(), all.size() * all.size() / 8);
}

}  // namespace
}  // namespace varunel
