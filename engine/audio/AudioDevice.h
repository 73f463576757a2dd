#pragma once
// Where the mixer's sound goes. A hardware device pulls frames on its own thread; a device without
// hardware is moved on by the engine once a frame, so voice positions and ends are the same either way.

#include <string_view>

#include "engine/audio/Voice.h"

namespace varunel {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A short name for log lines ("sdl", "silent").
    virtual std::string_view name() const = 0;
    // The format the device set on the mixer when it opened.
    virtual MixFormat format() const = 0;
    // Called once per frame with the frame's real time (unscaled): a silent device moves the voices by
    // it; a hardware device ignores it, since its own thread pulls frames at the hardware's pace.
    virtual void AdvanceFrame(double realSeconds) = 0;
};

}  // namespace varunel
