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
