#pragma once
// Plays the states of an AnimatorController on this object and its descendants, in the animator phase
// (frame phase 5), while the animator is active and enabled.
//
// Layers are independent playheads over the same states; they are written in layer order, so a later
// layer wins where two drive the same property. Play writes the pose of its starting point at once (so
// scrubbing works) and the state first moves in the next frame. A clip that does not loop holds its last
// pose at its end (the state is then no longer playing and the animator stops writing), unless the state
// names a next state, which then begins. Track targets are looked up when a state is entered; a target
// destroyed afterwards is skipped until the next entry.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace varunel {

class ColorTarget;

class Animator : public Behaviour {
public:
    static constexpr int kMaxLayers = 8;

    // ---- settings
    bool ignoreTimeScale = false;  // real time: keeps playing while the time scale is 0
    float speed = 1;               // negative counts as 0

    const AnimatorController& controller() const { return controller_; }
    // Replaces the clips and states; every layer stops (poses stay as they are). Keys are sorted here.
    void SetController(AnimatorController controller);

    // ---- commands
    // Enters `state` on `layer` at `normalisedTime` (a fraction of its clip; past 1 wraps a looping clip
    // and holds the end of any other) and writes that pose now. An unknown state or a layer outside
    // 0..kMaxLayers-1 is refused with a warning and changes nothing. Played while the animator is
    // inactive, the state is kept for when it is shown (instead of the default state).
    void Play(std::string_view state, int layer = 0, float normalisedTime = 0);
    // Stops a layer where it stands.
    void Stop(int layer = 0);

    // ---- queries
    // Seconds of the controller's first clip of that name; 0 for an unknown or empty name.
    float GetClipLength(std::string_view clip) const { return controller_.GetClipLength(clip); }
    bool HasState(std::string_view state) const { return controller_.FindState(state) != nullptr; }
    // The state the layer is in ("" before any), also after a held clip ended.
    const std::string& currentState(int layer = 0) const;
    // Time in the state as a fraction of its clip: grows past 1 while a clip loops, stays at 1 once a held
    // clip ended; 0 for a layer that never played.
    float normalisedTime(int layer = 0) const;
    // True from Play until a held clip reaches its end (or Stop).
    bool IsPlaying(int layer = 0) const;

    // The animator runner calls this once per frame in phase 5; a layer does nothing in its Play's frame.
    void Advance(float dt, std::int64_t frame);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Handle<GameObject> object;
        Handle<Component> colourOwner;  // the component behind `colour`
        ColorTarget* colour = nullptr;  // use only while colourOwner reads alive
    };
    struct Layer {
        int state = -1;                 // index into the controller's states
        const AnimationClip* clip = nullptr;
        double time = 0;                // seconds into the state; grows past the length while looping
        bool playing = false;
        std::int64_t playFrame = -1;
        std::vector<Binding> bindings;  // one per track of `clip`
    };

    void Enter(Layer& layer, int state, double time);
    void Bind(Layer& layer);
    void SampleLayer(Layer& layer);
    void Apply(const AnimationTrack& track, const Binding& binding, float time);
    // Moves a layer past the end of its clip into the next state(s), or holds it.
    void HandleEnd(Layer& layer);
    double Length(const Layer& layer) const { return layer.clip != nullptr ? layer.clip->Length() : 0.0; }
    std::int64_t CurrentFrame() const;

    AnimatorController controller_;
    std::array<Layer, kMaxLayers> layers_;
    bool playedWhileDisabled_ = false;
};

}  // namespace varunel
