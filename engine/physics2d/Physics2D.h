#pragma once
// The 2D contact finder of one engine, made on first use by `Physics2D::Of(engine)` (every collider and
// body asks for it when enabled). Once a frame, in the update phase after the behaviours' Update, it moves
// the kinematic bodies by the frame's game time, finds every pair of enabled colliders that touch and has
// at least one trigger, and reports Enter, Stay and Exit to the trigger listeners of both objects
// (TriggerListener2D.h), pair by pair in a stable order.
//
// Broad phase: the colliders' world bounds sorted along x and swept, so a few hundred moving colliders cost
// about n log n plus the pairs that are really close. A collider that is disabled or deactivated ends its
// contacts at once: the listeners still active hear Exit inside that call. One marked for destruction ends
// them in the next step, as if it were already gone.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ShapePiece.h"

namespace varunel {

class Behaviour;
class GameObject;
class KinematicBody2D;
class TriggerListener2D;

class Physics2D final : public EngineSystem {
public:
    explicit Physics2D(Engine& engine);
    static Physics2D& Of(Engine& engine) { return engine.GetSystem<Physics2D>(); }

    // ---- membership (colliders and bodies call these from OnEnable and OnDisable)
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(KinematicBody2D& body);
    void Remove(KinematicBody2D& body);

    // One step: bodies move by `dt`, then contacts are found and reported. The frame calls it; tests and
    // benchmarks may call it between frames.
    void Step(float dt);

    // ---- queries
    // Whether the two shapes touch now, whatever their trigger flags.
    static bool Touching(const Collider2D& a, const Collider2D& b);
    std::size_t colliderCount() const { return colliders_.size(); }
    // Pairs touching after the last step.
    std::size_t contactCount() const { return contacts_.size(); }
    // Pairs whose bounds overlapped in the last step and whose shapes were tested.
    std::size_t pairsTested() const { return pairsTested_; }

private:
    struct Contact {
        std::uint64_t low = 0, high = 0;  // collider ids, low < high
        Handle<Collider2D> a, b;          // a has id low
        friend bool operator<(const Contact& x, const Contact& y) {
            return x.low != y.low ? x.low < y.low : x.high < y.high;
        }
    };
    struct Entry {
        Collider2D* collider;
        Rect bounds;
        std::uint32_t first, end;  // its pieces in pieces_
    };
    enum class Report { Enter, Stay, Exit };
    struct Event {
        Report report;
        Contact contact;
    };

    void FindContacts();
    bool PiecesTouch(const Entry& a, const Entry& b) const;
    bool InContact(const Contact& c) const;
    using Listeners = std::vector<std::pair<TriggerListener2D*, Behaviour*>>;
    static void FindListeners(const GameObject& object, Listeners& out);
    // Tells the listeners on `self`'s object about `other` (listed once per object and step when `cached`).
    void Tell(Report report, Collider2D& self, Collider2D& other, bool cached);

    std::vector<Collider2D*> colliders_;
    std::vector<KinematicBody2D*> bodies_;
    std::vector<Contact> contacts_;  // sorted
    std::vector<Contact> found_;
    std::vector<Entry> entries_;
    std::vector<ShapePiece> pieces_;
    std::vector<Event> events_;
    std::unordered_map<const GameObject*, Listeners> listeners_;
    std::size_t pairsTested_ = 0;
    Subscription phaseHandler_;
};

}  // namespace varunel
