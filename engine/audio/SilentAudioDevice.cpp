#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

namespace varunel {
namespace {

constexpr double kTolerance = 1e-3;  // of one output frame

}  // namespace

SilentAudioDevice::SilentAudioDevice(std::shared_ptr<Mixer> mixer, int sampleRate) : mixer_(std::move(mixer)) {
    mixer_->SetFormat({sampleRate, 2});
    format_ = mixer_->format();
}

void SilentAudioDevice::AdvanceFrame(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds <= 0) return;
    carry_ += realSeconds * format_.sampleRate;
    // Frame times are sums of binary fractions (1/60 s is not exact), so a count a hair under a whole
    // number is taken as that number; the carry may then dip a hair below 0, which keeps the running total
    // true.
    const double whole = std::floor(carry_ + kTolerance);
    carry_ -= whole;
    if (whole > 0) mixer_->Advance(static_cast<std::int64_t>(whole));
}

}  // namespace varunel
