/*
 * Turns the frame's queued input into widget, scroll view and text field calls. Each pointer that
 * goes down gets a record holding what it hit and who owns it: first a pressed widget, later
 * perhaps a dragging view. Down creates the record, moves may pass ownership on, and up removes
 * it. Handlers can disable or destroy objects and re-enter this class, so records are copied or
 * updated before hooks run, and objects are held through handles.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"

namespace varunel {

namespace {

// The right and middle mouse buttons (see the SDL event translator) never press widgets.
bool IsIgnoredPointer(int id) { return id == 1 || id == 2; }

std::string Describe(const Component& c, const char* hook) { return c.typeName() + "." + hook + " on " + c.gameObject().path(); }

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    // The canvas re-reads the screen size in its own input handler; it must run before pointers are mapped.
    engine.GetSystem<Canvas>();
    handler_ = engine.AddPhaseHandler(FramePhase::Input, "event system", [this] { Process(); });
}

EventSystem::~EventSystem() { handler_.Reset(); }

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->GetSystem<EventSystem>() : nullptr;
}

// ---- queries

GameObject* EventSystem::RaycastTop(Vector2 point) const {
    const std::vector<Graphic*> hits = UiRenderer::RaycastAll(engine_.world(), point);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

Selectable* EventSystem::WidgetAbove(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->parent()) {
        // Interactability is not tested here, so a non-interactable widget still ends the search
        // and its parents do not receive the press in its place.
        for (Selectable* s : o->GetComponents<Selectable>()) {
            if (s->isActiveAndEnabled() && !s->IsDestroying()) return s;
        }
    }
    return nullptr;
}

ScrollView* EventSystem::ScrollViewAbove(GameObject* object, Vector2 direction) {
    // A tie counts as vertical: (5, 5) looks for a view that scrolls vertically.
    const bool sideways = std::abs(direction.x) > std::abs(direction.y);
    ScrollView* nearest = nullptr;
    for (GameObject* o = object; o != nullptr; o = o->parent()) {
        for (ScrollView* s : o->GetComponents<ScrollView>()) {
            if (!s->isActiveAndEnabled() || s->IsDestroying()) continue;
            // Without a direction any enabled view will do, so the nearest wins.
            if (direction.x == 0 && direction.y == 0) return s;
            if (sideways ? s->horizontal : s->vertical) return s;
            if (nearest == nullptr) nearest = s;
        }
    }
    return nearest;
}

Rect EventSystem::textInputArea() const {
    const InputField* field = focused_.Get();
    return field != nullptr ? field->rectTransform().worldRect() : Rect{};
}

// ---- focus

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    const bool wasActive = old != nullptr;
    // Set before EndEdit runs handlers, so that a nested SetFocus works from the new state and its
    // choice can be detected below.
    focused_ = field;
    if (old != nullptr) old->EndEdit();
    // A handler of the old field's end of edit may have moved the focus again; that choice stands.
    if (focused_.Get() == field && field != nullptr) field->BeginEdit();
    const bool active = focused_.Get() != nullptr;
    // Going from one field straight to another leaves text input on, so the backend is not told
    // again.
    if (active != wasActive) {
        Guarded("EventSystem.textInputChanged", [&] {
            engine_.backend().SetTextInputActive(active, textInputArea());
            textInputChanged_.Invoke(active);
        });
    }
}

// ---- the input phase

void EventSystem::Process() {
    if (engine_.inputEvents().empty()) return;
    // A copy: handlers may queue input, and the engine's list must not change under the loop.
    const std::vector<InputEvent> events = engine_.inputEvents();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEventType::PointerDown: PointerDown(e); break;
            case InputEventType::PointerMove: PointerMove(e); break;
            case InputEventType::PointerUp: PointerUp(e); break;
            case InputEventType::Scroll: Scroll(e); break;
            case InputEventType::KeyDown: KeyDown(e); break;
            case InputEventType::TextInput:
                // The focus is looked up for each event, since an earlier one in the same frame
                // may have moved it.
                if (InputField* f = focused_.Get()) f->HandleTextInput(e.text);
                break;
            case InputEventType::TextEditing:
                if (InputField* f = focused_.Get()) f->HandleTextEditing(e.text, e.cursor);
                break;
            case InputEventType::KeyUp:
            case InputEventType::Quit: break;
        }
    }
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

PointerEventData EventSystem::DataFor(const Pointer& p, Vector2 position) const {
    PointerEventData data;
    data.pointerId = p.id;
    data.position = position;
    data.pressPosition = p.pressPosition;
    data.delta = position - p.lastPosition;
    data.pressHit = p.hit.Get();
    return data;
}

void EventSystem::PointerDown(const InputEvent& e) {
    if (IsIgnoredPointer(e.pointerId)) return;
    if (Pointer* stale = FindPointer(e.pointerId)) {
        // The up of an earlier press never came (focus lost mid-press): end that press first.
        Pointer old = *stale;
        // The old record leaves the list before its handlers run, and the copy above stays valid
        // after the erase.
        std::erase_if(pointers_, [&](const Pointer& p) { return p.id == e.pointerId; });
        EndPress(old, /*cancelled=*/true, DataFor(old, e.position));
    }
    Pointer p;
    p.id = e.pointerId;
    p.pressPosition = p.lastPosition = e.position;
    p.hit = RaycastTop(e.position);
    Selectable* widget = WidgetAbove(p.hit.Get());
    // Pressing empty space or a non-interactable widget also ends the edit; pressing the focused
    // field itself keeps it.
    if (InputField* f = focused_.Get(); f != nullptr && static_cast<Selectable*>(f) != widget) SetFocus(nullptr);
    const bool press = widget != nullptr && widget->IsInteractable();
    if (press) p.pressed = widget;
    // Listed even when nothing is pressed, because a later move may still start a scroll from the
    // object that was hit.
    pointers_.push_back(p);
    if (press) {
        // Counts the pointers holding this widget, so two fingers give 2. It is raised before the
        // hook runs.
        ++widget->pressCount_;
        const PointerEventData data = DataFor(p, e.position);
        Guarded(Describe(*widget, "OnPointerDown"), [&] { widget->OnPointerDown(data); });
    }
}

void EventSystem::PointerMove(const InputEvent& e) {
    Pointer* p = FindPointer(e.pointerId);
    if (p == nullptr) return;  // hovering: nothing listens
    // Must come before lastPosition is updated, or the delta would be zero.
    const PointerEventData data = DataFor(*p, e.position);
    p->lastPosition = e.position;

    if (ScrollView* view = p->dragging.Get()) {
        Guarded(Describe(*view, "Drag"), [&] { view->Drag(data); });
        return;
    }
    Selectable* widget = p->pressed.Get();
    // Returns even when the widget is not interactable, so a scroll view does not take over a
    // press that began on a slider.
    if (widget != nullptr && widget->HandlesDrag()) {
        if (widget->IsInteractable()) Guarded(Describe(*widget, "OnDrag"), [&] { widget->OnDrag(data); });
        return;
    }
    // Measured from the press point, so slow small moves add up. At the default threshold of 20,
    // an offset of (12, 16) has length 20 and is still a press.
    if ((e.position - p->pressPosition).Length() <= dragThreshold) return;
    ScrollView* view = ScrollViewAbove(p->hit.Get(), e.position - p->pressPosition);
    if (view == nullptr) return;
    p->dragging = view;
    const Pointer before = *p;  // still holds the widget; p may move once handlers run, so it is not used again
    // Cleared before the cancel hook: if that hook disables the widget, ReleasePresses finds no
    // pointer on it and does not cancel twice.
    p->pressed.Reset();
    EndPress(before, /*cancelled=*/true, data);
    // The move that crosses the threshold only begins the drag; Drag starts with the next move.
    Guarded(Describe(*view, "BeginDrag"), [&] { view->BeginDrag(data); });
}

void EventSystem::PointerUp(const InputEvent& e) {
    Pointer* found = FindPointer(e.pointerId);
    if (found == nullptr) return;
    const Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == e.pointerId; });
    const PointerEventData data = DataFor(p, e.position);
    // A dragged pointer gave up its press when the drag began, so its release cannot click. If the
    // view has gone, EndPress finds no widget and does nothing.
    if (ScrollView* view = p.dragging.Get()) {
        Guarded(Describe(*view, "EndDrag"), [&] { view->EndDrag(data); });
        return;
    }
    EndPress(p, /*cancelled=*/false, data);
}

void EventSystem::EndPress(const Pointer& p, bool cancelled, const PointerEventData& data) {
    Selectable* widget = p.pressed.Get();
    // A count of zero means ReleasePresses has already ended this press.
    if (widget == nullptr || widget->pressCount_ == 0) return;
    --widget->pressCount_;
    // Checked after the count is lowered, so a disabled widget does not keep a stale press.
    if (!widget->isActiveAndEnabled()) return;
    if (cancelled) {
        Guarded(Describe(*widget, "OnPointerCancel"), [&] { widget->OnPointerCancel(); });
        return;
    }
    // OnPointerUp may destroy the widget or make it non-interactable, so both are checked again
    // before a click.
    Handle<Selectable> keep = widget;
    Guarded(Describe(*widget, "OnPointerUp"), [&] { widget->OnPointerUp(data); });
    widget = keep.Get();
    if (widget == nullptr || !widget->IsInteractable()) return;
    // Hits are tested afresh and widgets compared, not graphics: pressing a button's icon and
    // releasing on its label still clicks.
    if (WidgetAbove(RaycastTop(data.position)) != widget) return;  // released somewhere else: no click
    Guarded(Describe(*widget, "OnPointerClick"), [&] { widget->OnPointerClick(data); });
}

void EventSystem::ReleasePresses(Selectable& widget) {
    bool had = false;
    for (Pointer& p : pointers_) {
        if (p.pressed.Get() == &widget) {
            // The pointer stays listed without a widget, so its release will not click, though a
            // scroll view can still take it.
            p.pressed.Reset();
            had = true;
        }
    }
    widget.pressCount_ = 0;
    // Sent once, however many pointers were pressing.
    if (had) Guarded(Describe(widget, "OnPointerCancel"), [&] { widget.OnPointerCancel(); });
}

void EventSystem::CancelAllPointers() {
    // Emptied first, so handlers see no pointers down and cannot change the list being looped
    // over.
    const std::vector<Pointer> all = std::exchange(pointers_, {});
    for (const Pointer& p : all) {
        if (ScrollView* view = p.dragging.Get()) {
            // Using the last known position makes the delta zero.
            const PointerEventData data = DataFor(p, p.lastPosition);
            Guarded(Describe(*view, "EndDrag"), [&] { view->EndDrag(data); });
        } else {
            EndPress(p, /*cancelled=*/true, DataFor(p, p.lastPosition));
        }
    }
}

void EventSystem::Scroll(const InputEvent& e) {
    // Works from the wheel event's own position and delta, without a pointer record, so it leaves
    // current presses alone.
    ScrollView* view = ScrollViewAbove(RaycastTop(e.position), e.delta);
    if (view != nullptr) Guarded(Describe(*view, "ScrollBy"), [&] { view->ScrollBy(e.delta); });
}

void EventSystem::KeyDown(const InputEvent& e) {
    if (e.key == Key::Escape) {
        // With a field focused, the first Escape only ends the edit and a second one reaches the
        // back handler. Neither is passed to HandleKey.
        if (focused_.Get() != nullptr) {
            SetFocus(nullptr);
        } else if (backHandler_) {
            Guarded("EventSystem back handler", backHandler_);
        }
        return;
    }
    if (InputField* f = focused_.Get()) f->HandleKey(e);
}

}  // namespace varunel
