/*
 * Runs AudioSource components in engines without a window and checks what play, pause, stop,
 * pitch, loop and clip time report as frames pass. Nothing here waits for real time: engine.Step
 * hands the length of a frame to the silent device, which moves the mixer's voices by that much,
 * so positions can be compared with worked-out values. Most tests share one engine and one source
 * through the fixture, while those that need a fresh engine for each case, or no engine at all,
 * build their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

// The sample count is seconds times rate, so Silence(1.0f, 22050) holds 22050 mono samples and
// still lasts one second.
std::shared_ptr<AudioClip> Silence(float seconds, int rate = 48000) {
    return AudioClip::Create("quiet", std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f), 1, rate);
}

// A headless engine with a holder object carrying one source.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : holder(engine.world().CreateObject("Audio")), source(holder.AddComponent<AudioSource>()) {}

    // Members are constructed in the order they are declared, and each of these is made from the
    // one before it, so the order must stay engine, holder, source.
    Engine engine;
    GameObject& holder;
    AudioSource& source;
};

TEST_F(AudioSourceTest, HeadlessEnginesPlayOnTheSilentDevice) {
    EXPECT_EQ(AudioSystem::Of(engine).device().name(), "silent");
}

TEST_F(AudioSourceTest, SilentDeviceEndsANonLoopingPlayWhenItsLengthHasPassed) {
    source.SetClip(Silence(1.0f));
    source.Play();
    for (int i = 1; i <= 3; ++i) {
        // 0.25 is exact in binary, so three steps give exactly 0.75 s and the fourth lands on the
        // clip's end, where the time goes back to 0.
        engine.Step(0.25);
        EXPECT_TRUE(source.isPlaying()) << "after step " << i;
        EXPECT_FLOAT_EQ(source.time(), 0.25f * static_cast<float>(i));
    }
    engine.Step(0.25);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST(AudioSource, ShortFramesAddUpToTheSameEnd) {
    // Frame lengths that are not exact in binary (ten 0.1 s frames sum to 0.99999...) must still end a
    // 1 s clip in the last frame of the second, not one frame late.
    struct Case {
        double step;
        int frames;
        int clipRate;
    };
    for (const Case c : {Case{1.0 / 60, 60, 44100}, Case{0.1, 10, 48000}, Case{0.1, 10, 22050}, Case{1.0 / 30, 30, 48000}}) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames of " << c.step << " s, clip at " << c.clipRate << " Hz");
        Engine engine;
        AudioSource& source = engine.world().CreateObject("Audio").AddComponent<AudioSource>();
        source.SetClip(Silence(1.0f, c.clipRate));
        source.Play();
        for (int i = 1; i < c.frames; ++i) engine.Step(c.step);
        // One frame before the end the clip must still play, so ending early fails as well: nine
        // frames of 0.1 s reach only 0.9 s.
        EXPECT_TRUE(source.isPlaying());
        engine.Step(c.step);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioSourceTest, PitchDividesThePlayingTimeAndTimeCountsClipSeconds) {
    source.SetClip(Silence(1.0f));
    source.SetPitch(2.0f);
    source.Play();
    engine.Step(0.25);
    // 0.25 s at pitch 2 covers 0.5 s of the clip, which is 24000 samples at 48000 Hz. The second
    // step covers the other half.
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    EXPECT_EQ(source.timeSamples(), 24000);
    engine.Step(0.25);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, RealTimeDrivesTheVoicesWhileGameTimeIsFrozen) {
    source.SetClip(Silence(1.0f));
    source.SetLoop(true);
    source.Play();
    // The steps still add up to 1.25 s of real time, so the looping 1 s clip wraps once and stands
    // at 0.25 s.
    engine.clock().SetTimeScale(0);
    engine.Step(0.75);
    engine.Step(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsAcrossFramesAndTimeCanBeSetWhileStopped) {
    source.SetClip(Silence(2.0f));
    source.Play();
    engine.Step(0.5);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    engine.Step(1.0);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.UnPause();
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);

    source.Stop();
    source.SetTime(1.5f);
    EXPECT_FLOAT_EQ(source.time(), 1.5f);
    // Play on a stopped source starts from the time that was set, so 0.25 s later it reads 1.75
    // and not 0.25.
    source.Play();
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(source.time(), 1.75f);
    source.SetTime(99.0f);  // clamped to the length: ends at the next pull
    EXPECT_FLOAT_EQ(source.time(), 2.0f);
    engine.Step(0.01);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheCarryingObjectStopsItsVoices) {
    AudioSource& second = holder.AddComponent<AudioSource>();
    for (AudioSource* s : {&source, &second}) {
        s->SetClip(Silence(1.0f));
        s->SetLoop(true);
        s->Play();
    }
    Mixer& mixer = AudioSystem::Of(engine).mixer();
    EXPECT_EQ(mixer.playingCount(), 2u);
    // Only marks the object; both voices go on counting until Step removes it.
    Destroy(&holder);
    EXPECT_EQ(mixer.playingCount(), 2u);  // removal happens at the end of the frame
    engine.Step(0.1);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioSourceTest, SettingsReadBackClamped) {
    source.SetVolume(1.5f);
    source.SetPitch(-2.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.0f);
    source.Play();  // no clip: nothing happens
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, OutsideAnEngineItStaysMuteAndSaysSo) {
    // The capture comes first so that it sees the error whichever later call logs it.
    testing::LogCapture log;
    World world;
    AudioSource& source = world.CreateObject("Loose").AddComponent<AudioSource>();
    source.SetClip(Silence(1.0f));
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Has(LogKind::Error, {"AudioSource on 'Loose'", "no engine"}));
}

TEST(AudioSystem, ADeviceCanBeReplacedAndKeepsTheVoices) {
    Engine engine;
    AudioSource& source = engine.world().CreateObject("A").AddComponent<AudioSource>();
    source.SetClip(Silence(1.0f, 8000));
    source.Play();
    AudioSystem& audio = AudioSystem::Of(engine);
    // The new device is built around the same mixer, so the playing voice survives the swap. Its
    // rate of 8000 Hz becomes the mixer's, and half a second then moves the clip by 4000 frames.
    audio.UseDevice(std::make_unique<SilentAudioDevice>(audio.sharedMixer(), 8000));
    EXPECT_EQ(audio.mixer().format().sampleRate, 8000);
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

}  // namespace
}  // namespace varunel
