#pragma once
// Shared by the network tests: stepping an engine until answers from the loopback server are in. Frames
// are stepped on the manual clock; only the wait for the other threads is bounded by the wall clock, and
// generously, so a slow machine makes a test slower, never wrong.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace varunel::net_testing {

// Steps frames of 1/60 s until `done` holds; false when it still does not after `wallSeconds` of real time.
inline bool StepUntil(Engine& engine, const std::function<bool()>& done, double wallSeconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace varunel::net_testing
