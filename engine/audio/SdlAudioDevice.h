#pragma once
// The sound card, through SDL's audio subsystem: float32 stereo at 48000 Hz (or the rate the hardware
// insists on, often 44100), about 21 ms per buffer. SDL's audio thread calls back for each buffer and
// the mixer renders into it under the mixer's lock. Tests must not open it on real hardware; with
// SDL_AUDIODRIVER=dummy it runs without any.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace varunel {

namespace detail {
struct SdlAudioState;
}

class SdlAudioDevice final : public AudioDevice {
public:
    // Initialises SDL's audio subsystem, opens the default output and starts pulling from `mixer`, whose
    // format it sets first. Null, with the reason in `error`, when SDL cannot.
    static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<Mixer> mixer, std::string& error);
    // Stops the callbacks (waiting for one in progress) and closes the device and the subsystem.
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view name() const override { return "sdl"; }
    MixFormat format() const override { return format_; }
    // The hardware keeps the time; nothing to do.
    void AdvanceFrame(double) override {}
    // Buffers the callback has filled so far (for tests and diagnostics).
    std::uint64_t buffersPulled() const;

private:
    explicit SdlAudioDevice(std::unique_ptr<detail::SdlAudioState> state);

    std::unique_ptr<detail::SdlAudioState> state_;
    MixFormat format_;
};

}  // namespace varunel
