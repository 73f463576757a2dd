#pragma once
// The sound of one engine: its mixer and the device the mixer plays on (`AudioSystem::Of(engine)`,
// made on first use, for example by the first AudioSource). The device is chosen when the system is
// made: the SDL audio device when the engine runs on the SDL window backend and SDL audio opens;
// otherwise (headless and offscreen runs, or no usable sound output, which is logged once) the silent
// device. Either way, at the start of every frame's input phase the device is handed the frame's real
// time, so without sound the voices still move on exactly as they would be heard.
//
// Make it early (the app does, before the UI's input handlers exist) so that a sound started by an input
// handler is not moved on by the frame in which it started.

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Callback.h"
#include "engine/core/Engine.h"

namespace varunel {

class AudioSystem final : public EngineSystem {
public:
    // Picks and opens the device (see above).
    explicit AudioSystem(Engine& engine);
    // Closes the device (its callbacks stop) before the mixer can go.
    ~AudioSystem() override;

    static AudioSystem& Of(Engine& engine) { return engine.GetSystem<AudioSystem>(); }

    // Replaces the device (tests, or the app choosing otherwise); the new one must be built on
    // sharedMixer(). The old one is closed here. A null device means the silent one.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    Mixer& mixer() { return *mixer_; }
    // Sources keep the mixer alive through this, whatever order things are torn down in.
    const std::shared_ptr<Mixer>& sharedMixer() const { return mixer_; }

private:
    Engine* engine_;
    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    double lastClock_ = 0;  // the clock's real time at the previous frame the device was handed
    Subscription frameHandler_;
};

}  // namespace varunel
