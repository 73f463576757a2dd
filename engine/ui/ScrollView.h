#pragma once
// A window onto a larger `content` rectangle: dragging (past the event system's threshold) or the mouse
// wheel moves the content inside `viewport` (which should carry a RectMask to clip it, and a graphic so
// that presses between items still hit something), along the enabled axes, and never past the content's
// edges. A content smaller than the viewport stays where its pivot puts it (a top-pivoted list at the top).
// After a drag the content glides on and slows down when `inertia` is on (real time, so a paused game
// still scrolls).
//
// normalizedPosition: x 0 shows the left edge, 1 the right; y 0 shows the bottom, 1 the top.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/GuardedCallback.h"
#include "engine/ui/PointerEventData.h"

namespace varunel {

class ScrollView : public Behaviour {
public:
    Handle<GameObject> content;
    // The visible window; this object itself when empty.
    Handle<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // The share of velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    // Design units one wheel step of the event's delta moves.
    float scrollSensitivity = 1;
    // Fires with normalizedPosition whenever the view moves the content (drag, glide, wheel, setters).
    GuardedCallback<Vector2> onValueChanged{"ScrollView.onValueChanged"};

    Vector2 normalizedPosition() const;
    // Values are clamped to 0..1; an axis whose content fits in the viewport does not move.
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    // Design units per second the content glides at.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    friend class EventSystem;

    // ---- from the event system
    void BeginDrag(const PointerEventData& data);
    void Drag(const PointerEventData& data);
    void EndDrag(const PointerEventData& data);
    void ScrollBy(Vector2 delta);

    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    // The content's rectangle in the viewport's local space, and the viewport's own.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move (viewport units) to sit inside the allowed range after moving by `delta`.
    Vector2 ClampOffset(Vector2 delta) const;
    // Moves the content by `delta` viewport units, then back inside the allowed range on the axes `clampX`
    // and `clampY`; returns the move made.
    Vector2 MoveContent(Vector2 delta, bool clampX, bool clampY);
    // Moves the content's rectangle by a viewport-local vector.
    void Translate(Vector2 delta);
    Vector2 ToViewLocal(Vector2 worldPoint) const;
    void Notify();

    Vector2 dragStartPointer_{};  // viewport-local
    Vector2 dragStartContent_{};  // content bounds' min corner at the start of the drag, viewport-local
    Vector2 lastFramePosition_{};
    Vector2 velocity_{};
    bool dragging_ = false;
};

}  // namespace varunel
