/*
 * Finds which colliders touch in each update and tells the listeners on both objects. A step moves
 * the bodies, collects the touching pairs, compares them with the last step's pairs to get Enter,
 * Stay and Exit, and then reports. Both pair lists must be sorted, since the merge and the later
 * lookups depend on it. Listeners run in the middle of this and may change the contacts, so the
 * new list is put in place before the first report.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/KinematicBody2D.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace varunel {

Physics2D::Physics2D(Engine& engine) {
    phaseHandler_ = engine.AddPhaseHandler(FramePhase::Update, "physics2d",
                                           [this, &engine] { Step(engine.clock().deltaTime()); });
}

void Physics2D::Add(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

// The pairs leave contacts_ before anyone is told. A listener that disables the other collider
// enters here again and finds the pair already gone, so its Exit is not sent twice.
void Physics2D::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& c) {
        const bool mine = c.low == collider.id() || c.high == collider.id();
        if (mine) ended.push_back(c);
        return mine;
    });
    for (const Contact& c : ended) {
        Collider2D* a = c.a.Get();
        Collider2D* b = c.b.Get();
        if (a == nullptr || b == nullptr) continue;
        Tell(Report::Exit, *a, *b, false);
        Tell(Report::Exit, *b, *a, false);
    }
}

void Physics2D::Add(KinematicBody2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void Physics2D::Remove(KinematicBody2D& body) { std::erase(bodies_, &body); }

void Physics2D::Step(float dt) {
    for (KinematicBody2D* body : std::vector<KinematicBody2D*>(bodies_)) body->Advance(dt);
    FindContacts();

    // Merge the sorted old and new contact lists into reports.
    events_.clear();
    // The smaller front pair goes first. With old pairs P, Q and new pairs Q, R in that order, P
    // gives Exit, Q gives Stay and R gives Enter.
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            events_.push_back({Report::Exit, contacts_[i++]});
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            events_.push_back({Report::Enter, found_[j++]});
        } else {
            events_.push_back({Report::Stay, found_[j++]});
            ++i;
        }
    }
    // From here contacts_ holds the new pairs, which InContact searches and Remove edits while
    // reports go out.
    std::swap(contacts_, found_);

    // Listeners may move, disable or recycle objects; every report checks that its pair still stands.
    const std::vector<Event> events = std::move(events_);
    listeners_.clear();
    for (const Event& e : events) {
        Collider2D* a = e.contact.a.Get();
        Collider2D* b = e.contact.b.Get();
        if (a == nullptr || b == nullptr) continue;
        // Exit pairs have already left contacts_, so only Enter and Stay are checked. If an
        // earlier listener disabled a collider, Remove has sent the Exits, and a late Enter must
        // not follow them.
        if (e.report != Report::Exit && !InContact(e.contact)) continue;
        Tell(e.report, *a, *b, true);
        // The first side's listeners may have ended the pair, so it is checked again before the
        // second side hears of it.
        if (e.report != Report::Exit && !InContact(e.contact)) continue;
        Tell(e.report, *b, *a, true);
    }
}

void Physics2D::FindContacts() {
    entries_.clear();
    pieces_.clear();
    found_.clear();
    pairsTested_ = 0;
    for (Collider2D* collider : colliders_) {
        if (collider->IsDestroying()) continue;  // gone at the end of this frame: its contacts end now
        // The half-open range first to end marks this collider's pieces in the shared pieces_
        // array. A collider with no pieces gets no entry, so its contacts end.
        const auto first = static_cast<std::uint32_t>(pieces_.size());
        collider->WorldPieces(pieces_);
        const auto end = static_cast<std::uint32_t>(pieces_.size());
        if (first == end) continue;
        Rect bounds = pieces_[first].Bounds();
        for (std::uint32_t k = first + 1; k < end; ++k) {
            const Rect r = pieces_[k].Bounds();
            const Vector2 lo{std::min(bounds.x, r.x), std::min(bounds.y, r.y)};
            const Vector2 hi{std::max(bounds.max().x, r.max().x), std::max(bounds.max().y, r.max().y)};
            // The box grows to cover both: x 0 with width 4 and x 3 with width 5 give x 0 with
            // width 8.
            bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        entries_.push_back({collider, bounds, first, end});
    }
    // Sorting by left edge lets the inner loop below stop early. If a box ends at 10, one starting
    // at 10 is still tested, but one starting at 11 ends the loop, because all later ones start no
    // further left.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) { return x.bounds.x < y.bounds.x; });

    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        const float right = a.bounds.max().x;
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].bounds.x <= right; ++j) {
            const Entry& b = entries_[j];
            if (b.bounds.y > a.bounds.max().y || a.bounds.y > b.bounds.max().y) continue;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            ++pairsTested_;
            if (!PiecesTouch(a, b)) continue;
            // Ordering by id gives a pair one key whichever collider lies further left: ids 7 and
            // 3 are stored as 3, 7. Otherwise two objects changing sides would look like an Exit
            // and an Enter.
            const bool aLow = a.collider->id() < b.collider->id();
            Collider2D* low = aLow ? a.collider : b.collider;
            Collider2D* high = aLow ? b.collider : a.collider;
            found_.push_back({low->id(), high->id(), low, high});
        }
    }
    // The sweep finds pairs in order of position, so they are sorted again for the merge in Step
    // and the binary search in InContact.
    std::sort(found_.begin(), found_.end());
}

bool Physics2D::PiecesTouch(const Entry& a, const Entry& b) const {
    for (std::uint32_t i = a.first; i < a.end; ++i)
        for (std::uint32_t k = b.first; k < b.end; ++k)
            if (Touches(pieces_[i], pieces_[k])) return true;
    return false;
}

bool Physics2D::InContact(const Contact& c) const { return std::binary_search(contacts_.begin(), contacts_.end(), c); }

// Computes both shapes afresh, so it sees moves made since the last step and ignores the trigger
// flags and enabled state.
bool Physics2D::Touching(const Collider2D& a, const Collider2D& b) {
    std::vector<ShapePiece> pa, pb;
    a.WorldPieces(pa);
    b.WorldPieces(pb);
    for (const ShapePiece& x : pa)
        for (const ShapePiece& y : pb)
            if (Touches(x, y)) return true;
    return false;
}

void Physics2D::FindListeners(const GameObject& object, Listeners& out) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        // The second cast gives null for a listener that is not a Behaviour; Tell then calls it
        // without an enabled check.
        if (auto* listener = dynamic_cast<TriggerListener2D*>(component))
            out.emplace_back(listener, dynamic_cast<Behaviour*>(component));
    }
}

// Tells one side only, so callers call it twice with the colliders swapped. An inactive object or
// one being destroyed hears nothing, not even an Exit.
void Physics2D::Tell(Report report, Collider2D& self, Collider2D& other, bool cached) {
    GameObject& object = self.gameObject();
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    Listeners uncached;
    const Listeners* found = &uncached;
    if (cached) {
        // An object in many pairs has its components searched once per round of reports. Remove
        // asks for a fresh search instead, as it can run outside a step, when the cached lists may
        // be out of date.
        auto [it, made] = listeners_.try_emplace(&object);
        if (made) FindListeners(object, it->second);
        found = &it->second;
    } else {
        FindListeners(object, uncached);
    }
    for (const auto& [listener, behaviour] : *found) {
        // Checked at each call, since an earlier listener may have disabled this one.
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) continue;
        auto* const receiver = listener;  // clang 14 (the web build's) cannot capture a structured binding
        Guarded("a trigger listener", [&] {
            switch (report) {
                case Report::Enter: receiver->OnTriggerEnter2D(other); break;
                case Report::Stay: receiver->OnTriggerStay2D(other); break;
                case Report::Exit: receiver->OnTriggerExit2D(other); break;
            }
        });
        if (!object.activeInHierarchy()) return;  // a listener put its object away
    }
}

}  // namespace varunel
