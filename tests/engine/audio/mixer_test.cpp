/*
 * Checks the mixer's arithmetic through what it renders: gain, clamping, rate conversion, looping
 * and channel conversion, together with the state and position left in each voice. Ramp clips make
 * an output value tell which clip frame was read, and constant clips make it tell the gain. Voices
 * move as frames are pulled with Render, and one test holds that against Advance, which moves them
 * without an output buffer. Positions are fixed-point numbers with the frame index above
 * kPositionFractionBits fraction bits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VoiceMix.h"

namespace varunel {
namespace {

constexpr int kRate = 8000;

// A mono clip whose sample k is k / frames: any position reads back from the output as a number.
std::shared_ptr<AudioClip> Ramp(int frames, int rate = kRate) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    // Ramp(800) holds 50 / 800 = 0.0625 at frame 50. Values stay below 1, so a single voice at
    // full volume is never changed by the output clamp.
    for (int k = 0; k < frames; ++k) s[static_cast<std::size_t>(k)] = static_cast<float>(k) / static_cast<float>(frames);
    return AudioClip::Create("ramp", std::move(s), 1, rate);
}

std::shared_ptr<AudioClip> Constant(float value, int frames, int channels = 1) {
    return AudioClip::Create("dc", std::vector<float>(static_cast<std::size_t>(frames * channels), value), channels, kRate);
}

// A mixer rendering mono at kRate, so one output value is one frame.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() : mixer({kRate, 1}) {}

    // The clip has to be set before Play: a voice without a clip stays stopped, and setting a clip
    // stops and rewinds the voice.
    VoiceId Start(std::shared_ptr<AudioClip> clip, float pitch = 1, bool loop = false) {
        const VoiceId id = mixer.AddVoice();
        mixer.SetClip(id, std::move(clip));
        mixer.SetPitch(id, pitch);
        mixer.SetLoop(id, loop);
        mixer.Play(id);
        return id;
    }
    // Render is given no frame count, so the length of the buffer, frames times channels, is the
    // request.
    std::vector<float> Render(std::size_t frames) {
        std::vector<float> out(frames * static_cast<std::size_t>(mixer.format().channels));
        mixer.Render(out);
        return out;
    }
    std::uint64_t Frames(VoiceId id) const { return mixer.position(id) >> kPositionFractionBits; }

    Mixer mixer;
};

TEST_F(MixerTest, PitchTwoHalvesThePlayingTime) {
    const VoiceId v = Start(Ramp(kRate), 2.0f);  // 1 s clip
    // At pitch 2 the 8000 clip frames last 4000 output frames. After 3999 the position is 7998,
    // still inside the clip, and one more frame brings it to 8000, the end.
    const std::vector<float> first = Render(kRate / 2 - 1);
    EXPECT_EQ(mixer.state(v), VoiceState::Playing);
    EXPECT_FLOAT_EQ(first[100], Ramp(kRate)->data()[200]);  // every other frame of the clip
    Render(1);                                                // 0.5 s of output in all
    EXPECT_EQ(mixer.state(v), VoiceState::Stopped);
    EXPECT_EQ(mixer.position(v), 0u);
}

TEST_F(MixerTest, ClipRateIsConvertedWithLinearInterpolation) {
    const auto clip = Ramp(100, kRate / 2);  // half the output rate: each clip frame lasts two output frames
    const VoiceId v = Start(clip);
    // Each output frame moves the clip by half a frame, so 100 clip frames last 200 output frames.
    // Output 41 reads position 20.5, and after 199 frames the position is 99.5, just short of the
    // end.
    const std::vector<float> out = Render(199);
    EXPECT_FLOAT_EQ(out[40], clip->data()[20]);
    EXPECT_FLOAT_EQ(out[41], (clip->data()[20] + clip->data()[21]) / 2);  // halfway between neighbours
    EXPECT_EQ(mixer.state(v), VoiceState::Playing);
    Render(1);
    EXPECT_EQ(mixer.state(v), VoiceState::Stopped);
}

TEST_F(MixerTest, LoopWrapsAndKeepsPlaying) {
    const auto clip = Ramp(800);
    const VoiceId v = Start(clip, 1.0f, true);
    // 2000 frames are two full passes of 800 plus 400. Output 1650 is 50 frames into the third
    // pass, because 1650 - 1600 = 50.
    const std::vector<float> out = Render(2000);
    EXPECT_EQ(mixer.state(v), VoiceState::Playing);
    EXPECT_EQ(Frames(v), 2000u % 800u);
    EXPECT_FLOAT_EQ(out[799], clip->data()[799]);
    EXPECT_FLOAT_EQ(out[800], clip->data()[0]);
    EXPECT_FLOAT_EQ(out[1650], clip->data()[50]);
}

TEST_F(MixerTest, PauseKeepsThePositionAndUnPauseContinuesFromIt) {
    const auto clip = Ramp(1000);
    const VoiceId v = Start(clip);
    Render(100);
    mixer.Pause(v);
    const std::vector<float> paused = Render(300);
    EXPECT_EQ(mixer.state(v), VoiceState::Paused);
    EXPECT_EQ(paused, std::vector<float>(300, 0.0f));
    EXPECT_EQ(Frames(v), 100u);
    mixer.UnPause(v);
    EXPECT_FLOAT_EQ(Render(1)[0], clip->data()[100]);
    EXPECT_EQ(mixer.state(v), VoiceState::Playing);
}

TEST_F(MixerTest, StopRewindsAndPlayRestarts) {
    const auto clip = Ramp(1000);
    const VoiceId v = Start(clip);
    Render(250);
    mixer.Stop(v);
    EXPECT_EQ(mixer.state(v), VoiceState::Stopped);
    EXPECT_EQ(mixer.position(v), 0u);
    EXPECT_EQ(Render(10), std::vector<float>(10, 0.0f));

    mixer.Play(v);
    EXPECT_FLOAT_EQ(Render(1)[0], clip->data()[0]);
    // Moves on to frame 100, so that a Play which merely carried on would give a different sample
    // from a restart.
    Render(99);
    mixer.Play(v);  // playing: from the start again
    EXPECT_FLOAT_EQ(Render(1)[0], clip->data()[0]);

    mixer.Stop(v);
    // The position is set after Stop because Stop rewinds to 0 and would wipe out an earlier one.
    mixer.SetPosition(v, std::uint64_t{600} << kPositionFractionBits);
    mixer.Play(v);  // stopped with a position set: starts there
    EXPECT_FLOAT_EQ(Render(1)[0], clip->data()[600]);
}

TEST_F(MixerTest, VolumeScalesAndVoicesSumThenClamp) {
    const VoiceId a = Start(Constant(0.5f, 100));
    mixer.SetVolume(a, 0.5f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);
    Start(Constant(0.5f, 100));
    EXPECT_FLOAT_EQ(Render(1)[0], 0.75f);
    Start(Constant(0.5f, 100));
    EXPECT_FLOAT_EQ(Render(1)[0], 1.0f);  // 1.25 clamped
    // The sum is clamped once, after all voices are added: 0.25 + 0.5 + 0.5 - 1 - 1 = -0.75.
    // Clamping after each voice would give -1 instead.
    Start(Constant(-1.0f, 100));
    Start(Constant(-1.0f, 100));
    EXPECT_FLOAT_EQ(Render(1)[0], -0.75f);

    // Voice a now adds 0.5 where it added 0.25, which lifts the sum from -0.75 to -0.5.
    mixer.SetVolume(a, 7.0f);  // out of range: clamped to 1
    EXPECT_FLOAT_EQ(Render(1)[0], -0.5f);
}

TEST(Mixer, ChannelsAreUpMixedAndDownMixed) {
    Mixer stereo({kRate, 2});
    const VoiceId mono = stereo.AddVoice();
    stereo.SetClip(mono, Constant(0.25f, 10));
    stereo.Play(mono);
    const VoiceId wide = stereo.AddVoice();
    stereo.SetClip(wide, AudioClip::Create("lr", {0.5f, -0.5f, 0.5f, -0.5f}, 2, kRate));
    stereo.Play(wide);
    // Room for one stereo frame. The mono voice goes to both sides at full level, giving 0.25 +
    // 0.5 on the left and 0.25 - 0.5 on the right.
    std::vector<float> out(2);
    stereo.Render(out);
    EXPECT_EQ(out, (std::vector<float>{0.75f, -0.25f}));

    Mixer mono1({kRate, 1});
    const VoiceId v = mono1.AddVoice();
    mono1.SetClip(v, AudioClip::Create("lr", {0.5f, 0.0f}, 2, kRate));
    mono1.Play(v);
    std::vector<float> one(1);
    // A stereo clip on a mono output is averaged: (0.5 + 0) / 2 = 0.25.
    mono1.Render(one);
    EXPECT_FLOAT_EQ(one[0], 0.25f);
}

TEST(Mixer, AdvanceMovesVoicesExactlyAsRenderDoes) {
    struct Case {
        float pitch;
        int clipRate;
        bool loop;
        std::int64_t frames;
    };
    // Each clip is one second long. The cases end exactly on the last frame (24000 frames at pitch
    // 2), stop one frame short of it (23999), or wrap: 48000 * 3 + 5 goes round three times. The
    // last one moves 16 * 384000 / 48000 = 128 clip frames for each output frame.
    const std::vector<Case> cases = {
        {1.0f, 48000, false, 1000}, {2.0f, 48000, false, 24000}, {2.0f, 48000, false, 23999},
        {1.0f, 44100, false, 48000}, {0.7f, 22050, true, 100000}, {3.3f, 11025, true, 77777},
        {1.0f, 48000, true, 48000 * 3 + 5}, {16.0f, 384000, true, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate << ", frames " << c.frames);
        const auto clip = AudioClip::Create("c", std::vector<float>(static_cast<std::size_t>(c.clipRate), 0.1f), 1, c.clipRate);
        Mixer rendered({48000, 2}), advanced({48000, 2});
        for (Mixer* m : {&rendered, &advanced}) {
            const VoiceId id = m->AddVoice();
            m->SetClip(id, clip);
            m->SetPitch(id, c.pitch);
            m->SetLoop(id, c.loop);
            // Given without the shift, so this counts the smallest units of a position and not
            // frames. A difference in the low bits would show up in the comparison below.
            m->SetPosition(id, 12345);
            m->Play(id);
        }
        std::vector<float> buffer(1024 * 2);
        // One mixer moves in blocks of at most 1024 frames and the other in a single call, so
        // equal results also show that the block size doesn't matter. 24000 frames make 23 full
        // blocks and one of 448.
        for (std::int64_t left = c.frames; left > 0; left -= 1024) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, 1024));
            rendered.Render(std::span(buffer.data(), n * 2));
        }
        advanced.Advance(c.frames);
        EXPECT_EQ(rendered.state(0), advanced.state(0));
        EXPECT_EQ(rendered.position(0), advanced.position(0));
    }
}

TEST_F(MixerTest, NewClipRewindsAndRemovedVoicesFallSilent) {
    const VoiceId v = Start(Constant(0.5f, 1000), 1.0f, true);
    Render(300);
    // Swapping the clip of a playing voice stops it and rewinds it, even when it loops, so it
    // needs a new Play.
    mixer.SetClip(v, Constant(0.25f, 1000));
    EXPECT_EQ(mixer.state(v), VoiceState::Stopped);
    EXPECT_EQ(mixer.position(v), 0u);
    mixer.Play(v);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);

    mixer.RemoveVoice(v);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(Render(5), std::vector<float>(5, 0.0f));
    // The removed voice had a clip and was looping. If either were left in the slot, Play on the
    // new voice could start the old sound.
    const VoiceId again = mixer.AddVoice();  // the slot comes back clean
    EXPECT_EQ(mixer.state(again), VoiceState::Stopped);
    mixer.Play(again);  // no clip: stays stopped
    EXPECT_EQ(mixer.state(again), VoiceState::Stopped);
}

TEST_F(MixerTest, PositionIsClampedToTheClip) {
    const VoiceId v = Start(Ramp(100));
    // The limit is the clip's length, 100, which is one past the last frame, 99.
    mixer.SetPosition(v, std::uint64_t{1000} << kPositionFractionBits);
    EXPECT_EQ(Frames(v), 100u);
    Render(1);  // at the very end: a non-looping voice stops without a sound
    EXPECT_EQ(mixer.state(v), VoiceState::Stopped);
}

}  // namespace
}  // namespace varunel
