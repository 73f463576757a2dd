/*
 * Connects an engine's mixer to an output device and keeps that device in step with the engine's
 * clock. A handler in the input phase passes on the time elapsed since the last call.
 */
#include "engine/audio/AudioSystem.h"

#include <atomic>
#include <string>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/base/Log.h"

namespace varunel {
namespace {

std::unique_ptr<AudioDevice> ChooseDevice(Engine& engine, const std::shared_ptr<Mixer>& mixer) {
    if (engine.backend().name() == "sdl") {
        std::string error;
        if (auto device = SdlAudioDevice::Open(mixer, error)) return device;
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true)) Log::Warning(error + "; sounds play silently");
    }
    return std::make_unique<SilentAudioDevice>(mixer);
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(&engine), mixer_(std::make_shared<Mixer>()) {
    device_ = ChooseDevice(engine, mixer_);
    // Starts the count at construction; otherwise the first frame would hand the device all the
    // time the engine had already run.
    lastClock_ = engine.clock().unscaledTimeExact();
    frameHandler_ = engine.AddPhaseHandler(FramePhase::Input, "audio clock", [this] {
        // The frame's real time, taken from the clock's double-precision sum rather than the float step.
        const double now = engine_->clock().unscaledTimeExact();
        device_->AdvanceFrame(now - lastClock_);
        lastClock_ = now;
    });
}

AudioSystem::~AudioSystem() {
    // The handler uses the device, so it is unsubscribed before the device is destroyed.
    frameHandler_.Reset();
    device_.reset();
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    device_.reset();
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>(mixer_);
}

}  // namespace varunel
