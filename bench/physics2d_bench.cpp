// 2D contacts: 300 moving trigger bodies (circles, boxes and capsules of 40 to 120 units) bouncing in the
// portrait canvas, with a listener on each; one step moves them all and reports their contacts.
// The figure to watch is the time per step (the whole budget of a 60 Hz frame is 16.7 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/KinematicBody2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace varunel {
namespace {

class ContactCounter : public Behaviour, public TriggerListener2D {
public:
    long enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

struct Crowd {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<KinematicBody2D*> bodies;
};

std::unique_ptr<Crowd> BuildCrowd(int count) {
    auto crowd = std::make_unique<Crowd>();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, 1080), y(0, 1920), speed(-300, 300), size(40, 120);
    World& world = crowd->engine->world();
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.CreateObject("Body" + std::to_string(i));
        o.rectTransform().SetPosition({x(random), y(random)});
        Collider2D* collider = nullptr;
        switch (i % 3) {
            case 0: collider = &o.AddComponent<CircleCollider2D>(); static_cast<CircleCollider2D*>(collider)->radius = size(random) / 2; break;
            case 1: collider = &o.AddComponent<BoxCollider2D>(); static_cast<BoxCollider2D*>(collider)->size = {size(random), size(random)}; break;
            default: collider = &o.AddComponent<CapsuleCollider2D>(); static_cast<CapsuleCollider2D*>(collider)->size = {size(random) / 2, size(random)};
        }
        collider->isTrigger = true;
        o.AddComponent<ContactCounter>();
        auto& body = o.AddComponent<KinematicBody2D>();
        body.velocity = {speed(random), speed(random)};
        crowd->bodies.push_back(&body);
    }
    return crowd;
}

// Turns bodies round at the canvas edges so the crowd stays as dense as it started.
void Bounce(Crowd& crowd) {
    for (KinematicBody2D* body : crowd.bodies) {
        const Vector2 p = body->rectTransform().position();
        if ((p.x < 0 && body->velocity.x < 0) || (p.x > 1080 && body->velocity.x > 0)) body->velocity.x = -body->velocity.x;
        if ((p.y < 0 && body->velocity.y < 0) || (p.y > 1920 && body->velocity.y > 0)) body->velocity.y = -body->velocity.y;
    }
}

void BM_Physics2D_MovingTriggers(benchmark::State& state) {
    auto crowd = BuildCrowd(static_cast<int>(state.range(0)));
    Physics2D& physics = Physics2D::Of(*crowd->engine);
    double contacts = 0, tested = 0;
    for (auto _ : state) {
        physics.Step(1.0f / 60);
        Bounce(*crowd);
        contacts += static_cast<double>(physics.contactCount());
        tested += static_cast<double>(physics.pairsTested());
    }
    state.counters["contacts"] = benchmark::Counter(contacts / static_cast<double>(state.iterations()));
    state.counters["pairs_tested"] = benchmark::Counter(tested / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Physics2D_MovingTriggers)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same crowd inside whole headless frames (update, contacts, tasks, tweens, end of frame).
void BM_Physics2D_FrameWith300Triggers(benchmark::State& state) {
    auto crowd = BuildCrowd(300);
    for (auto _ : state) {
        crowd->engine->Step(1.0 / 60);
        Bounce(*crowd);
    }
}
BENCHMARK(BM_Physics2D_FrameWith300Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varunel
