#pragma once
// The device of headless runs and of machines without sound: nothing is heard, but every voice moves
// through its clip in real time and a non-looping one ends in the same frame it would with sound.
// Frames are counted at the device rate with the fraction carried over, so many short frames add up
// to exactly the frames of one long one.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace varunel {

class SilentAudioDevice final : public AudioDevice {
public:
    // Sets the mixer to `sampleRate` stereo.
    explicit SilentAudioDevice(std::shared_ptr<Mixer> mixer, int sampleRate = 48000);

    std::string_view name() const override { return "silent"; }
    MixFormat format() const override { return format_; }
    // Negative or non-finite values are ignored.
    void AdvanceFrame(double realSeconds) override;

private:
    std::shared_ptr<Mixer> mixer_;
    MixFormat format_;
    double carry_ = 0;  // frames owed from earlier calls, below one
};

}  // namespace varunel
