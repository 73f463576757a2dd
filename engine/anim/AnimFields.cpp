/*
 * Maps the JSON of tween tracks, animation clips and controllers onto their records. The Describe
 * overloads tie JSON keys to members, and nesting follows the member types: a controller leads to
 * its clips, then to tracks, keyframes and at last the KeyValue reader. That reader picks the form
 * of a value from its JSON type alone, without knowing which property the track animates.
 */
#include "engine/anim/AnimFields.h"

namespace varunel {

// Parts the JSON leaves out keep KeyValue's defaults, so [0.8, 0.8] becomes {0.8, 0.8, 0, 1}, and
// three numbers used as a colour are opaque. After a wrong form is reported, out is still
// overwritten with the default value instead of keeping its old one.
void FieldKind<KeyValue>::Read(const Json& j, KeyValue& out, ReadContext& ctx) {
    KeyValue v;
    if (j.is_boolean()) {
        v = KeyValue::Of(j.get<bool>());
    } else if (j.is_number()) {
        float f = 0;
        FieldKind<float>::Read(j, f, ctx);
        v = KeyValue::Of(f);
    } else if (j.is_string()) {
        Color c;
        FieldKind<Color>::Read(j, c, ctx);
        v = KeyValue::Of(c);
    } else if (j.is_array() && !j.empty() && j.size() <= 4) {
        float* parts[] = {&v.x, &v.y, &v.z, &v.w};
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            FieldKind<float>::Read(j[i], *parts[i], ctx);
        }
    } else {
        detail::Expected(ctx, "a number, true or false, a list of 1 to 4 numbers, or a colour \"#RRGGBB\"", j);
    }
    out = v;
}

void Describe(Fields<TweenTrack>& f) {
    f.Field("property", &TweenTrack::property)
        .Field("from", &TweenTrack::from)
        .Field("to", &TweenTrack::to)
        .Field("fromValue", &TweenTrack::fromValue)
        .Field("toValue", &TweenTrack::toValue)
        .Field("fromColor", &TweenTrack::fromColor)
        .Field("toColor", &TweenTrack::toColor)
        .Field("ease", &TweenTrack::ease)
        .Field("start", &TweenTrack::start)
        .Field("end", &TweenTrack::end);
}

void Describe(Fields<Keyframe>& f) {
    f.Field("time", &Keyframe::time).Field("value", &Keyframe::value).Field("ease", &Keyframe::ease);
}

void Describe(Fields<AnimationTrack>& f) {
    f.Field("path", &AnimationTrack::path).Field("property", &AnimationTrack::property).Field("keys", &AnimationTrack::keys);
}

void Describe(Fields<AnimationClip>& f) {
    f.Field("name", &AnimationClip::name)
        .Field("loop", &AnimationClip::loop)
        .Field("length", &AnimationClip::length)
        .Field("tracks", &AnimationClip::tracks);
}

void Describe(Fields<AnimatorState>& f) {
    f.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("next", &AnimatorState::next);
}

void Describe(Fields<AnimatorController>& f) {
    f.Field("clips", &AnimatorController::clips)
        .Field("states", &AnimatorController::states)
        .Field("defaultState", &AnimatorController::defaultState);
}

}  // namespace varunel
