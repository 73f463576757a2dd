#pragma once
// How scene files spell tween tracks, animation clips and controllers: the field lists of those records
// and the readers of their value types. Enums are written as their enumerator names ("OutQuad",
// "AnchoredPosition", "PingPong"); a key value as a number, true/false, a list of up to four numbers or a
// colour ("#RRGGBB", "#RRGGBBAA"):
//
//     {"type": "Animator", "controller": {
//         "defaultState": "idle",
//         "clips": [{"name": "pop", "tracks": [{"path": "Icon", "property": "Scale",
//                     "keys": [{"time": 0, "value": [0.8, 0.8], "ease": "OutBack"}, {"time": 0.5, "value": [1, 1]}]}]}],
//         "states": [{"name": "idle", "clip": "pop"}]}}

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenTrack.h"

namespace varunel {

namespace detail {
// An enum read from the exact name its ToString gives.
template <class E, int Count, const char* (*Name)(E)>
struct NamedEnumFieldKind : PlainFieldKind<E> {
    static void Read(const Json& j, E& out, ReadContext& ctx) {
        if (!j.is_string()) Expected(ctx, "a name", j);
        const std::string name = j.get<std::string>();
        std::string known;
        for (int i = 0; i < Count; ++i) {
            const E value = static_cast<E>(i);
            if (name == Name(value)) {
                out = value;
                return;
            }
            known += (i == 0 ? "" : ", ") + std::string(Name(value));
        }
        ctx.Fail("unknown name \"" + name + "\" (known: " + known + ")");
    }
};
}  // namespace detail

template <>
struct FieldKind<Ease> : detail::NamedEnumFieldKind<Ease, kEaseCount, static_cast<const char* (*)(Ease)>(&ToString)> {};
template <>
struct FieldKind<TweenProperty>
    : detail::NamedEnumFieldKind<TweenProperty, kTweenPropertyCount, static_cast<const char* (*)(TweenProperty)>(&ToString)> {};
template <>
struct FieldKind<TweenStyle>
    : detail::NamedEnumFieldKind<TweenStyle, kTweenStyleCount, static_cast<const char* (*)(TweenStyle)>(&ToString)> {};
template <>
struct FieldKind<AnimProperty>
    : detail::NamedEnumFieldKind<AnimProperty, kAnimPropertyCount, static_cast<const char* (*)(AnimProperty)>(&ToString)> {};

template <>
struct FieldKind<KeyValue> : PlainFieldKind<KeyValue> {
    static void Read(const Json& j, KeyValue& out, ReadContext& ctx);
};

void Describe(Fields<TweenTrack>& f);
void Describe(Fields<Keyframe>& f);
void Describe(Fields<AnimationTrack>& f);
void Describe(Fields<AnimationClip>& f);
void Describe(Fields<AnimatorState>& f);
void Describe(Fields<AnimatorController>& f);

}  // namespace varunel
