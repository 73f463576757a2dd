/*
 * Exercises audio while a second thread pulls from the mixer: through SDL's dummy driver, through
 * an engine that chooses the SDL device itself, and through a plain thread calling Render. It also
 * checks that an engine falls back to the silent device when SDL audio can't open. The SDL tests
 * pick the driver through an environment variable, which has to be set before the device is
 * opened. Since the pace of the other thread isn't fixed, they wait for a condition and not for a
 * set time.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

std::shared_ptr<AudioClip> Tone(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int k = 0; k < frames; ++k) s[static_cast<std::size_t>(k)] = (k % 2 == 0) ? 0.25f : -0.25f;
    return AudioClip::Create("tone", std::move(s), 1, 48000);
}

// Stands in for the SDL window backend, which the audio system recognises by name.
class WindowLikeBackend final : public Backend {
public:
    std::string_view name() const override { return "sdl"; }
    double Now() override { return now_; }
    // Time jumps ahead by the requested amount without sleeping.
    bool AdvanceClock(double seconds) override {
        now_ += seconds;
        return true;
    }
    void PollEvents(std::vector<InputEvent>&) override {}
    void Present() override {}
    bool quitRequested() const override { return false; }
    Vector2Int screenSize() const override { return {540, 960}; }

private:
    double now_ = 0;
};

// Waits (bounded) for SDL's audio thread; a dummy device pulls at roughly the hardware's pace.
template <class Pred>
bool WaitFor(Pred pred) {
    // The steady clock is not moved by changes to the system time, so the ten-second limit holds.
    // The condition is tested before the first sleep, and one that already holds returns at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudioDevice, TheDummyDriverPullsFramesFromTheMixer) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    auto mixer = std::make_shared<Mixer>();
    std::string error;
    auto device = SdlAudioDevice::Open(mixer, error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_EQ(device->format().channels, 2);
    // Both must agree on the rate, or clips would play at the wrong speed.
    EXPECT_EQ(mixer->format().sampleRate, device->format().sampleRate);

    const VoiceId v = mixer->AddVoice();
    // A minute of sound outlasts the ten-second wait, so the voice can't have ended by the time
    // its state is checked.
    mixer->SetClip(v, Tone(48000 * 60));
    mixer->Play(v);
    // Counted after Play, and three more buffers are awaited, so one that was already under way
    // doesn't decide the result.
    const std::uint64_t before = device->buffersPulled();
    EXPECT_TRUE(WaitFor([&] { return device->buffersPulled() >= before + 3; }));
    EXPECT_GT(mixer->position(v), 0u);
    EXPECT_EQ(mixer->state(v), VoiceState::Playing);
    device.reset();  // closing waits for the callback: the mixer may go right after
    mixer.reset();
}

TEST(AudioSystem, AWindowBackendGetsTheSdlDeviceWhenAudioOpens) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    Engine engine(std::make_unique<WindowLikeBackend>());
    AudioSource& source = engine.world().CreateObject("Holder").AddComponent<AudioSource>();
    EXPECT_EQ(AudioSystem::Of(engine).device().name(), "sdl");
    source.SetClip(Tone(48000 * 60));
    source.Play();
    // No Step has run yet, so it is the audio thread alone that moves the time.
    EXPECT_TRUE(WaitFor([&] { return source.time() > 0; }));
    Destroy(&source.gameObject());
    engine.Step(0.01);
    EXPECT_EQ(AudioSystem::Of(engine).mixer().voiceCount(), 0u);
}

TEST(AudioSystem, FallsBackToSilenceAndLogsOnceWhenSdlAudioFails) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "no-such-driver", 1), 0);
    testing::LogCapture log;
    // Both engines must fall back, yet the warning is counted once: the log capture spans both, so
    // a warning for each engine would give 2.
    for (int i = 0; i < 2; ++i) {
        Engine engine(std::make_unique<WindowLikeBackend>());
        EXPECT_EQ(AudioSystem::Of(engine).device().name(), "silent");
    }
    EXPECT_EQ(log.Count(LogKind::Warning), 1);
    EXPECT_TRUE(log.Has(LogKind::Warning, {"sounds play silently"}));
}

TEST(Mixer, MainThreadChangesWhileAnotherThreadRenders) {
    // The audio thread's side of the lock: TSan (label "thread") checks there is no unguarded access,
    // and the clips the main thread lets go of must not outlive their voices.
    auto mixer = std::make_shared<Mixer>();
    std::atomic<bool> stop{false};
    std::thread pulling([&] {
        std::vector<float> buffer(512 * 2);
        while (!stop.load()) mixer->Render(buffer);
    });
    std::weak_ptr<AudioClip> watched;
    for (int round = 0; round < 200; ++round) {
        // Clips of 64 to 263 frames at pitches from 0.5 to 6.5 are short against a 512-frame
        // buffer, so the other thread can meet voices that are ending or wrapping as well as ones
        // half set up.
        auto clip = Tone(64 + round);
        watched = clip;
        const VoiceId v = mixer->AddVoice();
        mixer->SetClip(v, clip);
        mixer->SetLoop(v, round % 2 == 0);
        mixer->SetPitch(v, 0.5f + static_cast<float>(round % 7));
        mixer->Play(v);
        mixer->Pause(v);
        mixer->UnPause(v);
        (void)mixer->state(v);
        // With this reference gone, the mixer holds the last one. The clip must therefore be freed
        // by the time RemoveVoice returns, with no copy kept by the rendering thread.
        clip.reset();
        mixer->RemoveVoice(v);
        EXPECT_TRUE(watched.expired());
    }
    // The flag goes first, since join would otherwise wait forever. The thread must be joined
    // before its std::thread is destroyed, or the program terminates.
    stop = true;
    pulling.join();
    EXPECT_EQ(mixer->voiceCount(), 0u);
}

}  // namespace
}  // namespace varunel
