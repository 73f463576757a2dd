#pragma once
// Routes the frame's input events to the UI, in the input phase (frame phase 1). Made on first use by
// `engine.GetSystem<EventSystem>()`; every widget asks for it, so a world with widgets receives input.
//
// Pointers (the left mouse button, pointer 0, and fingers; right and middle buttons are ignored):
//   - A press goes to the topmost graphic under the point that accepts raycasts (Graphic::Raycast: masks and
//     fading groups that let pointers through are honoured), then up its parents to the nearest enabled
//     widget (Selectable). If that widget is not interactable the press does nothing.
//   - A release on the same widget is a click. Releasing elsewhere is no click.
//   - Moving farther than `dragThreshold` from the press point hands the pointer to the nearest scroll view
//     above the pressed graphic that scrolls in the direction moved: the press is cancelled (no click) and
//     the view drags from there on. A widget that drags by itself (a slider) keeps its press and gets
//     every move instead.
//   - The mouse wheel scrolls the nearest scroll view above the graphic under the pointer.
// Keyboard: text, IME composition and keys go to the focused text input; a press anywhere else takes the
// focus away. Escape goes to the back handler, unless it ends a text edit (a phone's back button arrives as
// Escape once the backend maps it so).

#include <functional>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/InputEvent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace varunel {

class EventSystem final : public EngineSystem {
public:
    static constexpr float kDefaultDragThreshold = 20;

    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current engine's event system (made on demand); null without an engine.
    static EventSystem* Current();

    // Design units a pointer must move from its press point before a scroll view takes it.
    float dragThreshold = kDefaultDragThreshold;

    // ---- back key
    // Called (inside a guard) for Escape / back; replaces the previous handler. The default does nothing.
    void SetBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }

    // ---- keyboard focus
    // The text input receiving keys, or null.
    InputField* focused() const { return focused_.Get(); }
    // Moves the focus (null: none). The field losing it ends its edit (onEndEdit); the new one starts one.
    void SetFocus(InputField* field);

    // ---- for the platform backend: whether the system's text input (and IME) should be on, and where the
    // field sits (world design units) so a candidate window can be placed next to it.
    bool textInputActive() const { return focused_.Get() != nullptr; }
    Rect textInputArea() const;
    // Fires with the new state whenever textInputActive() changes.
    Callback<bool>& textInputChanged() { return textInputChanged_; }

    // ---- queries
    // The object of the topmost graphic that accepts a pointer at `point`, or null.
    GameObject* RaycastTop(Vector2 point) const;
    // The nearest enabled widget at or above `object`, or null.
    static Selectable* WidgetAbove(GameObject* object);
    // The nearest enabled scroll view at or above `object` that scrolls along the main axis of `direction`
    // (a row inside a column takes sideways drags, the column the others); else the nearest one.
    static ScrollView* ScrollViewAbove(GameObject* object, Vector2 direction = {});
    // Pointers down now (pressing a widget, dragging a view, or over nothing).
    int pointersDown() const { return static_cast<int>(pointers_.size()); }

    // Ends every press without clicks (a panel closing under a finger calls this if it must).
    void CancelAllPointers();

private:
    friend class Selectable;

    struct Pointer {
        int id = 0;
        Vector2 pressPosition{};
        Vector2 lastPosition{};
        Handle<GameObject> hit;
        Handle<Selectable> pressed;
        Handle<ScrollView> dragging;
    };

    void Process();
    void PointerDown(const InputEvent& e);
    void PointerMove(const InputEvent& e);
    void PointerUp(const InputEvent& e);
    void Scroll(const InputEvent& e);
    void KeyDown(const InputEvent& e);
    Pointer* FindPointer(int id);
    PointerEventData DataFor(const Pointer& p, Vector2 position) const;
    // The widget was disabled: its presses end with OnPointerCancel.
    void ReleasePresses(Selectable& widget);
    void EndPress(const Pointer& p, bool cancelled, const PointerEventData& data);

    Engine& engine_;
    Subscription handler_;
    std::vector<Pointer> pointers_;
    Handle<InputField> focused_;
    std::function<void()> backHandler_;
    Callback<bool> textInputChanged_;
};

}  // namespace varunel
