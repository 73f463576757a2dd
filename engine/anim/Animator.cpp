/*
 * Plays the states of a controller on a fixed set of layers. Play enters a state, which resolves
 * its clip and binds the tracks to objects, and writes the first pose at once. On later frames
 * Advance moves each playing layer's time, lets HandleEnd stop it or hop to the next state, and
 * samples the result. Layers hold indexes and pointers into the controller, so replacing the
 * controller resets them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorRunner.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/tween/ColorTarget.h"

namespace varunel {
namespace {

// Summed frame steps can land just short of a clip's length; this slack, in seconds, lets the clip
// end on that frame instead of one later.
constexpr double kTimeTolerance = 1e-6;
// A chain of states whose clips end at once (zero length) stops here within one frame instead of spinning.
constexpr int kMaxHopsPerFrame = 16;

// Gives currentState something lasting to refer to when there is no state.
const std::string kNoState;

}  // namespace

// Sorting comes first because sampling searches the keys by time. Nothing starts playing here: the
// default state is entered by OnEnable.
void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    controller_.SortKeys();
    layers_.fill(Layer{});
}

std::int64_t Animator::CurrentFrame() const {
    const Engine* engine = gameObject().world().engine();
    return engine != nullptr ? engine->clock().frameCount() : 0;
}

// A Play made while disabled wins over the default state, once. Otherwise enabling restarts the
// default state; without one, the layers carry on from where they were.
void Animator::OnEnable() {
    if (Engine* engine = gameObject().world().engine()) engine->GetSystem<AnimatorRunner>().Add(*this);
    if (!playedWhileDisabled_ && !controller_.defaultState.empty()) Play(controller_.defaultState);
    playedWhileDisabled_ = false;
}

void Animator::OnDisable() {
    playedWhileDisabled_ = false;
    Engine* engine = gameObject().world().engine();
    if (AnimatorRunner* runner = engine != nullptr ? engine->FindSystem<AnimatorRunner>() : nullptr) runner->Remove(*this);
}

void Animator::Play(std::string_view state, int layer, float normalisedTime) {
    if (layer < 0 || layer >= kMaxLayers) {
        Log::Warning("Animator on '" + gameObject().path() + "': layer " + std::to_string(layer) +
                     " is out of range (0 to " + std::to_string(kMaxLayers - 1) + "); Play(\"" + std::string(state) +
                     "\") is ignored");
        return;
    }
    const AnimatorState* found = controller_.FindState(state);
    if (found == nullptr) {
        Log::Warning("Animator on '" + gameObject().path() + "': no state named \"" + std::string(state) +
                     "\"; Play is ignored");
        return;
    }
    // Enter must come before the time is set, as the length depends on the clip it resolves. A
    // start of 0.25 in a 2 second clip gives 0.5 seconds; negative values give 0.
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    const double fraction = normalisedTime > 0 ? normalisedTime : 0.0;  // NaN counts as 0
    Enter(l, static_cast<int>(found - controller_.states.data()), 0);
    l.time = fraction * Length(l);
    l.playing = true;
    l.playFrame = CurrentFrame();
    if (!isActiveAndEnabled()) playedWhileDisabled_ = true;
    // A start past the end is clamped for clips that do not loop. The layer still counts as
    // playing, so the next Advance reaches HandleEnd and can move on to the next state.
    if (l.clip != nullptr && !l.clip->loop && l.time >= Length(l)) l.time = Length(l);
    SampleLayer(l);
}

// Only halts time: the state, its position and the pose already written all stay.
void Animator::Stop(int layer) {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[static_cast<std::size_t>(layer)].playing = false;
}

const std::string& Animator::currentState(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return kNoState;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.state >= 0 ? controller_.states[static_cast<std::size_t>(l.state)].name : kNoState;
}

// Looping does not wrap the stored time, so the result can exceed 1: a 2 second loop after 5
// seconds gives 2.5. A state of zero length counts as finished.
float Animator::normalisedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (l.state < 0) return 0;
    const double length = Length(l);
    return length > 0 ? static_cast<float>(l.time / length) : 1.0f;
}

bool Animator::IsPlaying(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<std::size_t>(layer)].playing;
}

void Animator::Enter(Layer& layer, int state, double time) {
    layer.state = state;
    const AnimatorState& s = controller_.states[static_cast<std::size_t>(state)];
    layer.clip = controller_.ClipOf(s);
    layer.time = time;
    if (layer.clip == nullptr) {
        Log::Warning("Animator on '" + gameObject().path() + "': state \"" + s.name + "\" plays clip \"" +
                     (s.clip.empty() ? s.name : s.clip) + "\", which the controller does not have");
    }
    Bind(layer);
}

// Paths are resolved once per entry into a state, so an object added later is not picked up until
// the state is entered again. Bindings run parallel to the clip's tracks; a track that cannot be
// resolved keeps an empty slot, so the indexes still match and Apply passes over it.
void Animator::Bind(Layer& layer) {
    layer.bindings.clear();
    if (layer.clip == nullptr) return;
    layer.bindings.resize(layer.clip->tracks.size());
    for (std::size_t i = 0; i < layer.clip->tracks.size(); ++i) {
        const AnimationTrack& track = layer.clip->tracks[i];
        Binding& b = layer.bindings[i];
        GameObject* object = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        if (object == nullptr) {
            Log::Warning("Animator on '" + gameObject().path() + "': clip \"" + layer.clip->name + "\" animates \"" +
                         track.path + "\", which is not below it; that track is skipped");
            continue;
        }
        b.object = object;
        if (track.property == AnimProperty::Alpha || track.property == AnimProperty::Color) {
            b.colour = object->GetComponent<ColorTarget>();
            b.colourOwner = dynamic_cast<Component*>(b.colour);
            if (b.colour == nullptr) {
                Log::Warning("Animator on '" + gameObject().path() + "': clip \"" + layer.clip->name + "\" animates the " +
                             ToString(track.property) + " of '" + object->path() +
                             "', which has no component with a colour; that track is skipped");
            }
        }
    }
}

void Animator::SampleLayer(Layer& layer) {
    if (layer.clip == nullptr) return;
    const double length = Length(layer);
    double t = layer.time;
    // Only the local copy is wrapped: with length 1, a time of 2.25 samples 0.25. The strict
    // comparison lets a time of exactly 1 show the end pose.
    if (layer.clip->loop && length > 0 && t > length) t = std::fmod(t, length);
    for (std::size_t i = 0; i < layer.clip->tracks.size() && i < layer.bindings.size(); ++i) {
        Apply(layer.clip->tracks[i], layer.bindings[i], static_cast<float>(t));
    }
}

void Animator::Apply(const AnimationTrack& track, const Binding& binding, float time) {
    GameObject* object = binding.object.Get();
    if (object == nullptr) return;
    const KeyValue v = track.Sample(time);
    RectTransform& rect = object->rectTransform();
    switch (track.property) {
        case AnimProperty::AnchoredPosition: rect.anchoredPosition = v.xy(); break;
        case AnimProperty::Scale:
            rect.localScale.x = v.x;
            rect.localScale.y = v.y;
            break;
        case AnimProperty::Size: rect.sizeDelta = v.xy(); break;
        case AnimProperty::Rotation: rect.localRotation = v.x; break;
        case AnimProperty::Alpha:
            if (binding.colourOwner) binding.colour->SetAlpha(v.x);
            break;
        case AnimProperty::Color:
            if (binding.colourOwner) binding.colour->SetColor(v.color());
            break;
        case AnimProperty::Active: object->SetActive(v.on()); break;
    }
}

// Settles a layer whose time has reached its clip's end, following next states until one still has
// time to run. A next state takes precedence over looping, so a looping clip with one plays a
// single pass.
void Animator::HandleEnd(Layer& layer) {
    for (int hops = 0;; ++hops) {
        const double length = Length(layer);
        const AnimatorState& state = controller_.states[static_cast<std::size_t>(layer.state)];
        const bool loops = layer.clip != nullptr && layer.clip->loop && length > 0 && state.next.empty();
        if (loops || layer.time + kTimeTolerance < length) return;
        if (!state.next.empty() && hops < kMaxHopsPerFrame) {
            const AnimatorState* next = controller_.FindState(state.next);
            // Time past the end carries over: 0.6 seconds into a 0.5 second clip starts the next
            // state at 0.1. The max guards the case where the tolerance ended the clip slightly
            // early.
            if (next != nullptr) {
                // Write the end pose of this state first, so nothing of it is skipped.
                const double leftover = std::max(0.0, layer.time - length);
                layer.time = length;
                SampleLayer(layer);
                Enter(layer, static_cast<int>(next - controller_.states.data()), leftover);
                continue;
            }
            Log::Warning("Animator on '" + gameObject().path() + "': state \"" + state.name + "\" goes to \"" + state.next +
                         "\", which does not exist; it holds its end instead");
        }
        // Reached without a usable next state or once the hop limit is spent. Advance samples
        // after this returns, so the final pose is still written although the layer no longer
        // plays.
        layer.time = length;
        layer.playing = false;
        return;
    }
}

void Animator::Advance(float dt, std::int64_t frame) {
    // Layers live in a fixed array: an Active key may wake code that calls Play on this animator meanwhile.
    for (Layer& layer : layers_) {
        // A state played on frame 10 shows its starting pose for that frame and first moves on
        // frame 11.
        if (!layer.playing || frame <= layer.playFrame || layer.state < 0) continue;
        const float stateSpeed = controller_.states[static_cast<std::size_t>(layer.state)].speed;
        // Written as comparisons so that NaN counts as 0 too.
        const double step = static_cast<double>(dt > 0 && std::isfinite(dt) ? dt : 0.0f) * (speed > 0 ? speed : 0.0f) *
                            (stateSpeed > 0 ? stateSpeed : 0.0f);
        // Even a zero step goes on to the end check and sampling, so a paused layer keeps
        // rewriting its pose. Layers run in index order, so where two animate the same property
        // the higher one wins.
        layer.time += step;
        HandleEnd(layer);
        SampleLayer(layer);
    }
}

}  // namespace varunel
