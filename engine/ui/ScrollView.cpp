/*
 * Moves a content rectangle within a view rectangle by drag, wheel, glide or normalized position.
 * Measuring happens in the view's local space, and these moves go through MoveContent, which
 * translates first and then pushes the content back inside its range. BeginDrag records where
 * pointer and content started, Drag works from those two points, and Update turns movement between
 * frames into the velocity that carries the content on after EndDrag. Notify runs after a move, so
 * listeners get the new position.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace varunel {

namespace {

constexpr float kStopSpeed = 1;  // design units per second below which a glide ends

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

// ---- geometry

RectTransform* ScrollView::ViewRect() const {
    GameObject* view = viewport.Get();
    return view != nullptr ? &view->rectTransform() : &rectTransform();
}

Vector2 ScrollView::ToViewLocal(Vector2 worldPoint) const { return ViewRect()->WorldToLocal(worldPoint); }

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Rect r = ViewRect()->rect();
    return {r.min(), r.max()};
}

// Taking the extremes of the four corners gives a box that still encloses the content when it is
// rotated against the view. Without content the view's own bounds stand in, which leaves no room
// to scroll.
ScrollView::Bounds ScrollView::ContentBounds() const {
    const GameObject* c = content.Get();
    if (c == nullptr) return ViewBounds();
    Vector2 corners[4];
    c->rectTransform().GetWorldCorners(corners);
    Bounds b{ToViewLocal(corners[0]), ToViewLocal(corners[0])};
    for (const Vector2& corner : corners) {
        const Vector2 p = ToViewLocal(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vector2 ScrollView::ClampOffset(Vector2 delta) const {
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    const Vector2 pivot = content.Get() != nullptr ? content->rectTransform().pivot : Vector2{0.5f, 0.5f};
    Vector2 offset{};
    for (int axis = 0; axis < 2; ++axis) {
        float lo = Axis(c.min, axis), hi = Axis(c.max, axis);
        const float excess = Axis(view.size(), axis) - (hi - lo);
        if (excess > 0) {  // a content smaller than the view is held where its pivot puts it
            // With a view 100 tall, a content 60 tall and pivot y 1, the whole excess of 40 goes
            // below. The span is then as tall as the view and shares the content's top, so lining
            // it up puts the content at the top.
            lo -= excess * Axis(pivot, axis);
            hi += excess * (1 - Axis(pivot, axis));
        }
        if (lo > Axis(view.min, axis)) {
            SetAxis(offset, axis, Axis(view.min, axis) - lo);
        } else if (hi < Axis(view.max, axis)) {
            SetAxis(offset, axis, Axis(view.max, axis) - hi);
        }
    }
    return offset;
}

void ScrollView::Translate(Vector2 delta) {
    GameObject* c = content.Get();
    if (c == nullptr || (delta.x == 0 && delta.y == 0)) return;
    Vector2 move = ViewRect()->localToWorld().TransformVector(delta);
    // anchoredPosition is changed in the parent's space, so the view-local vector goes up to world
    // space and down through the parent's inverse.
    if (const GameObject* parent = c->parent()) move = parent->rectTransform().localToWorld().Inverse().TransformVector(move);
    c->rectTransform().anchoredPosition += move;
}

Vector2 ScrollView::MoveContent(Vector2 delta, bool clampX, bool clampY) {
    if (content.Empty()) return {};
    const Vector2 before = ContentBounds().min;
    Translate(delta);
    Vector2 fix = ClampOffset({});
    if (!clampX) fix.x = 0;
    if (!clampY) fix.y = 0;
    Translate(fix);
    // Measured rather than taken from delta, so callers can tell how much an edge held back.
    return ContentBounds().min - before;
}

void ScrollView::Notify() { onValueChanged.InvokeFor(gameObject().path(), normalizedPosition()); }

// ---- normalised position

Vector2 ScrollView::normalizedPosition() const {
    const Bounds view = ViewBounds(), c = ContentBounds();
    const Vector2 pivot = content.Get() != nullptr ? content->rectTransform().pivot : Vector2{};
    Vector2 result{};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Axis(c.size(), axis) - Axis(view.size(), axis);
        // A content 300 tall in a view 100 tall has room 200; with its bottom 50 below the view's,
        // t is 50 / 200 = 0.25. Without room the pivot is reported and nothing is divided by zero.
        const float t = room <= 0 ? Axis(pivot, axis) : (Axis(view.min, axis) - Axis(c.min, axis)) / room;
        SetAxis(result, axis, std::clamp(t, 0.0f, 1.0f));
    }
    return result;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    if (content.Empty()) return;
    const Bounds view = ViewBounds(), c = ContentBounds();
    Vector2 delta{};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Axis(c.size(), axis) - Axis(view.size(), axis);
        if (room <= 0) continue;
        const float t = std::clamp(Axis(position, axis), 0.0f, 1.0f);
        // The reverse of normalizedPosition: t 0.25 with room 200 puts the content's min corner 50
        // before the view's.
        SetAxis(delta, axis, (Axis(view.min, axis) - t * room) - Axis(c.min, axis));
    }
    if (delta.x == 0 && delta.y == 0) return;
    StopMovement();
    MoveContent(delta, delta.x != 0, delta.y != 0);
    // Without this, a jump made during a drag would count as drag speed in the next Update.
    lastFramePosition_ = ContentBounds().min;
    Notify();
}

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

// ---- dragging

void ScrollView::BeginDrag(const PointerEventData& data) {
    if (content.Empty()) return;
    dragging_ = true;
    velocity_ = {};
    dragStartPointer_ = ToViewLocal(data.position);
    dragStartContent_ = ContentBounds().min;
    lastFramePosition_ = dragStartContent_;
}

void ScrollView::Drag(const PointerEventData& data) {
    if (!dragging_ || content.Empty()) return;
    Vector2 wanted = ToViewLocal(data.position) - dragStartPointer_;
    if (!horizontal) wanted.x = 0;
    if (!vertical) wanted.y = 0;
    const Vector2 now = ContentBounds().min;
    // The target is the start position plus the whole pointer travel, not a step from the last
    // event. After a pull 30 units past an edge, the pointer must come back 30 before the content
    // moves again.
    const Vector2 moved = MoveContent(dragStartContent_ + wanted - now, horizontal, vertical);
    if (moved.x != 0 || moved.y != 0) Notify();
}

void ScrollView::EndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollView::ScrollBy(Vector2 delta) {
    if (content.Empty()) return;
    if (horizontal && !vertical && delta.x == 0) delta.x = delta.y;  // a plain wheel scrolls a row sideways
    Vector2 move{-delta.x * scrollSensitivity, -delta.y * scrollSensitivity};
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;
    StopMovement();
    const Vector2 moved = MoveContent(move, horizontal, vertical);
    lastFramePosition_ = ContentBounds().min;
    if (moved.x != 0 || moved.y != 0) Notify();
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::Update() {
    if (content.Empty()) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 now = ContentBounds().min;
    if (dragging_) {
        // Blends toward this frame's speed: by a fifth at dt 0.02, entirely from 0.1 up. Holding
        // the pointer still therefore fades the velocity before release.
        if (dt > 0) velocity_ = Vector2::Lerp(velocity_, (now - lastFramePosition_) / dt, std::min(1.0f, dt * 10));
        lastFramePosition_ = now;
        return;
    }
    Vector2 moved{};
    if (inertia && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        // Raising the rate to dt keeps the slowdown independent of frame rate: two frames of 0.5 s
        // leave the same share as one of 1 s.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        if (std::abs(velocity_.x) < kStopSpeed) velocity_.x = 0;
        if (std::abs(velocity_.y) < kStopSpeed) velocity_.y = 0;
        const Vector2 step{horizontal ? velocity_.x * dt : 0, vertical ? velocity_.y * dt : 0};
        moved = MoveContent(step, horizontal, vertical);
        // An edge stops the glide on its axis.
        if (std::abs(moved.x - step.x) > 1e-3f) velocity_.x = 0;
        if (std::abs(moved.y - step.y) > 1e-3f) velocity_.y = 0;
    } else {
        // The content may have changed size (a layout): keep it inside its range.
        Vector2 fix = ClampOffset({});
        if (!horizontal) fix.x = 0;
        if (!vertical) fix.y = 0;
        if (fix.x != 0 || fix.y != 0) moved = MoveContent(fix, horizontal, vertical);
    }
    lastFramePosition_ = ContentBounds().min;
    if (moved.x != 0 || moved.y != 0) Notify();
}

}  // namespace varunel
