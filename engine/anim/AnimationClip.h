#pragma once
// Animation clips as data: keyframe tracks on the animator's object and its descendants, each addressed
// by a relative path ("" is the object itself, "A/B" a grandchild). Plain records, so scene files and
// code build them field by field; the Animator (Animator.h) plays them.

#include <string>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace varunel {

enum class AnimProperty {
    AnchoredPosition,  // x, y
    Scale,             // x, y (z is left alone)
    Size,              // x, y: sizeDelta
    Rotation,          // x: degrees about z
    Alpha,             // x, through the object's ColorTarget
    Color,             // x, y, z, w as r, g, b, a, through the object's ColorTarget
    Active,            // x >= 0.5 shows the object; never blended, each key holds until the next
};
template <>
struct EnumNames<AnimProperty> {
    static constexpr const char* names[] = {"AnchoredPosition", "Scale", "Size", "Rotation", "Alpha", "Color", "Active"};
};
static_assert(kEnumCount<AnimProperty> == static_cast<int>(AnimProperty::Active) + 1);

// A key's value: which parts count depends on the track's property (see AnimProperty).
struct KeyValue {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr KeyValue Of(float v) { return {v, 0, 0, 1}; }
    static constexpr KeyValue Of(Vector2 v) { return {v.x, v.y, 0, 1}; }
    static constexpr KeyValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }
    static constexpr KeyValue Of(bool on) { return {on ? 1.0f : 0.0f, 0, 0, 1}; }
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Color color() const { return {x, y, z, w}; }
    constexpr bool on() const { return x >= 0.5f; }
    friend constexpr bool operator==(KeyValue, KeyValue) = default;
};

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    KeyValue value;
    Ease ease = Ease::Linear;  // shapes the way from this key to the next
};

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::AnchoredPosition;
    std::vector<Keyframe> keys;  // in time order (an animator sorts them when it takes its controller)

    // The value at `time` (pure): the first key's before it, the last key's after the last, in between
    // blended along the earlier key's ease, or held for Active tracks. A track without keys gives KeyValue{}.
    KeyValue Sample(float time) const;
    float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

struct AnimationClip {
    std::string name;
    bool loop = false;  // a clip that does not loop holds its last pose at the end
    float length = 0;   // seconds; 0 or less: the time of its latest key
    std::vector<AnimationTrack> tracks;

    float Length() const;
};

}  // namespace varunel
