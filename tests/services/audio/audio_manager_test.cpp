/*
 * Plays AudioObjects through a real AudioManager and steps the engine to check channel lending,
 * timers, pausing, volume and lifetimes. Play takes an AudioSource from freeAudios, or adds one to
 * the holder when none is free, and lists the object in playingAudios. The channel goes back when
 * the timer reaches clip length divided by speed, or on Stop. Timers advance inside Frame, which
 * reaches the manager through the host's OnUpdate list, so a play runs out during a frame and not
 * between two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "services/ExpandRandom.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioObject.h"
#include "tests/services/audio/AudioTestSupport.h"

namespace varunel {
namespace {

using testing::AudioFixture;
using testing::Clip;

using AudioManagerTest = AudioFixture;

TEST_F(AudioManagerTest, PlayBorrowsAChannelOnTheHolderAndSetsItUp) {
    AudioObject sound;
    sound.audioClip = Clip(1);
    sound.speed = 1.5f;
    sound.volume = 0.5f;
    sound.Play();

    // The holder is found by name from the host object and has to be the very object the manager
    // keeps a handle to.
    GameObject* holder = host.hostObject->Find(AudioManager::holderName);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(manager->holderObject.Get(), holder);
    ASSERT_TRUE(sound.audioSource);
    EXPECT_EQ(&sound.audioSource->gameObject(), holder);
    AudioSource& channel = *sound.audioSource;
    EXPECT_EQ(channel.clip(), sound.audioClip);
    EXPECT_FLOAT_EQ(channel.volume(), 0.5f);
    EXPECT_FLOAT_EQ(channel.pitch(), 1.5f);
    EXPECT_FALSE(channel.loop());
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(manager->playingAudios, (std::vector<AudioObject*>{&sound}));
    EXPECT_TRUE(manager->freeAudios.empty());
}

TEST_F(AudioManagerTest, PlayWithoutAnyClipDoesNothing) {
    AudioObject silent;
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_TRUE(manager->playingAudios.empty());
    // The clip has to be checked before a channel is taken; otherwise the holder would have gained
    // an AudioSource for a play that never starts.
    EXPECT_EQ(manager->holderObject->GetComponent<AudioSource>(), nullptr) << "no channel was made";
}

TEST_F(AudioManagerTest, ATwoSecondClipAtSpeedTwoIsReleasedInTheFrameItsTimerReachesOneSecond) {
    struct Case {
        double step;
        int framesToRelease;
    };
    // The play ends at 2 s / 2 = 1 s: 4 × 0.25, 8 × 0.125 and 2 × 0.5. These steps are exact in
    // binary, so the timer lands on exactly 1 and the release has to come on reaching the limit,
    // not on passing it.
    for (const Case c : {Case{0.25, 4}, Case{0.125, 8}, Case{0.5, 2}}) {
        SCOPED_TRACE(::testing::Message() << "frames of " << c.step << " s");
        AudioObject sound;
        sound.audioClip = Clip(2);
        sound.speed = 2;
        sound.Play();
        // Kept as a raw pointer because the object's own handle is empty after the release. The
        // channel itself lives on as a component of the holder.
        AudioSource* channel = sound.audioSource.Get();
        for (int i = 1; i < c.framesToRelease; ++i) {
            Frame(c.step);
            EXPECT_TRUE(sound.IsPlaying()) << "frame " << i;
        }
        Frame(c.step);
        EXPECT_FALSE(sound.IsPlaying());
        EXPECT_FALSE(sound.audioSource);
        EXPECT_FLOAT_EQ(sound.playTimer, 0.0f);
        EXPECT_FALSE(sound.isPlayDone);
        EXPECT_TRUE(manager->playingAudios.empty());
        // Stays at 1 in the later cases too, since each of them borrows the channel that the case
        // before it gave back.
        ASSERT_EQ(manager->freeAudios.size(), 1u);
        EXPECT_EQ(manager->freeAudios.back().Get(), channel);
        EXPECT_EQ(channel->clip(), nullptr) << "a released channel holds no clip";
        EXPECT_FALSE(channel->isPlaying());
    }
}

TEST_F(AudioManagerTest, PlayingTwiceReleasesTheFirstChannelAndGetsTheSameOneBack) {
    AudioObject sound;
    sound.audioClip = Clip(2);
    sound.Play();
    AudioSource* first = sound.audioSource.Get();
    Frame(0.5);
    // Only 0.5 s of 2 s have passed, so this restarts a running play. The old channel has to be
    // given back before a new one is taken; in the other order the holder would end up with two
    // sources.
    sound.Play();
    EXPECT_EQ(sound.audioSource.Get(), first);
    EXPECT_FLOAT_EQ(sound.playTimer, 0.0f) << "the play restarted";
    EXPECT_EQ(manager->playingAudios.size(), 1u);
    EXPECT_TRUE(manager->freeAudios.empty());
    EXPECT_EQ(manager->holderObject->GetComponents<AudioSource>().size(), 1u);
}

TEST_F(AudioManagerTest, SoundsEndingInOneFrameAreReleasedInStartOrderAndTheLastReleasedIsLentNext) {
    AudioObject a, b, c, longer;
    for (AudioObject* sound : {&a, &b, &c}) sound->audioClip = Clip(0.5f);
    longer.audioClip = Clip(3);
    // The long sound starts between the short ones, so the release has to take entries out of the
    // middle of playingAudios. b and c are neighbours there, and a pass that skipped the entry
    // after a removed one would leave c playing.
    a.Play();
    longer.Play();
    b.Play();
    c.Play();
    AudioSource* channelA = a.audioSource.Get();
    AudioSource* channelB = b.audioSource.Get();
    AudioSource* channelC = c.audioSource.Get();
    EXPECT_TRUE(channelA != channelB && channelB != channelC && channelA != channelC);

    Frame(0.25);
    EXPECT_EQ(manager->playingAudios.size(), 4u);
    Frame(0.25);
    EXPECT_EQ(manager->playingAudios, (std::vector<AudioObject*>{&longer}));
    ASSERT_EQ(manager->freeAudios.size(), 3u);
    // The free list keeps the order of release, A, B, C. Lending takes from its back, which is why
    // the next play gets C.
    EXPECT_EQ(manager->freeAudios[0].Get(), channelA);
    EXPECT_EQ(manager->freeAudios[1].Get(), channelB);
    EXPECT_EQ(manager->freeAudios[2].Get(), channelC);

    AudioObject next;
    next.audioClip = Clip(1);
    next.Play();
    EXPECT_EQ(next.audioSource.Get(), channelC);
    EXPECT_EQ(manager->holderObject->GetComponents<AudioSource>().size(), 4u) << "no channel is made while one is free";
}

TEST_F(AudioManagerTest, ALoopKeepsItsChannelUntilStopped) {
    AudioObject music;
    music.audioClip = Clip(1);
    music.loopType = AudioLoopType::Loop;
    music.Play();
    AudioSource* channel = music.audioSource.Get();
    EXPECT_TRUE(channel->loop());
    // 40 × 0.25 s is ten lengths of the 1 s clip. The timer of a loop is neither wrapped nor
    // compared with the clip length, so it reads 10 afterwards.
    for (int i = 0; i < 40; ++i) Frame(0.25);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.audioSource.Get(), channel);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_FLOAT_EQ(music.playTimer, 10.0f);

    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(manager->freeAudios.size(), 1u);
    music.Stop();  // a second stop of an idle object changes nothing
    EXPECT_EQ(manager->freeAudios.size(), 1u);
}

// Two separate things happen on a pause: the state change pauses the channel of a following sound,
// and the time scale holds its timer. A sound that does not follow is touched by neither and
// counts real time.
TEST_F(AudioManagerTest, PauseFollowingSoundsPauseWithTheGameAndTheirTimerCountsGameTime) {
    AudioObject follows, ignores;
    follows.audioClip = Clip(2);
    follows.pauseOnGamePause = true;
    ignores.audioClip = Clip(2);
    follows.Play();
    ignores.Play();
    Frame(0.25);

    // Pausing: the state changes and game time stops.
    host.ChangeGameState(GameState::Pause);
    Time::SetTimeScale(0);
    EXPECT_TRUE(follows.audioSource->isPaused());
    EXPECT_FALSE(ignores.audioSource->isPaused());
    for (int i = 0; i < 4; ++i) Frame(0.25);
    EXPECT_FLOAT_EQ(follows.playTimer, 0.25f) << "the timer stands still with game time";
    EXPECT_FLOAT_EQ(ignores.playTimer, 1.25f) << "real time keeps counting";
    EXPECT_TRUE(follows.IsPlaying());

    // The channel resumes as soon as the state changes, although game time is still stopped; the
    // timer waits for the time scale.
    host.ChangeGameState(GameState::Gaming);
    EXPECT_FALSE(follows.audioSource->isPaused());
    EXPECT_TRUE(follows.audioSource->isPlaying());
    Frame(0.25);
    EXPECT_FLOAT_EQ(follows.playTimer, 0.25f) << "the time scale is still 0";
    Time::SetTimeScale(1);
    Frame(0.25);
    EXPECT_FLOAT_EQ(follows.playTimer, 0.5f);
    EXPECT_FLOAT_EQ(ignores.playTimer, 1.75f);
    // The eighth frame: ignores has counted 8 × 0.25 = 2 s and ends. follows counted only the
    // three frames run at time scale 1, so it stands at 0.75 s of its 2 s.
    Frame(0.25);
    EXPECT_FALSE(ignores.IsPlaying()) << "the other one ran its 2 s of real time";
    EXPECT_TRUE(follows.IsPlaying());
}

TEST_F(AudioManagerTest, EnteringTheTitleStateDoesNotPauseAndStoppedSoundsStopListening) {
    AudioObject sound;
    sound.audioClip = Clip(2);
    sound.pauseOnGamePause = true;
    sound.Play();
    // A play that follows pauses adds one entry to the host's state change list, and ending the
    // play has to remove it. An entry left behind would go on being called for a sound that no
    // longer plays.
    EXPECT_EQ(host.onGameStateChange.Count(), 1u);
    host.ChangeGameState(GameState::Title);
    EXPECT_FALSE(sound.audioSource->isPaused());

    sound.Play();  // a restart keeps exactly one listener
    EXPECT_EQ(host.onGameStateChange.Count(), 1u);
    sound.Stop();
    EXPECT_EQ(host.onGameStateChange.Count(), 0u);

    AudioObject other;
    other.audioClip = Clip(2);
    other.Play();
    AudioSource* channel = other.audioSource.Get();
    host.ChangeGameState(GameState::Pause);
    EXPECT_FALSE(channel->isPaused()) << "only pause-following sounds listen";
}

TEST_F(AudioManagerTest, AClipListPicksFromTheTrueRandomSourceOnEveryPlay) {
    const std::vector<std::shared_ptr<AudioClip>> clips = {Clip(1, "a"), Clip(1, "b"), Clip(1, "c")};
    AudioObject sound;
    // A filled audioClips list wins over audioClip, and Play writes its pick into audioClip, so
    // this clip is replaced at the first play.
    sound.audioClip = Clip(1, "ignored");
    sound.audioClips = clips;

    // Draws the expected indices first, then sets the same seed again, so that play i has to make
    // draw i. This also fixes the number of draws at one per play: an extra draw would shift all
    // later picks.
    Expand::SetRandomSeed2TrueRandom(1234);
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i) expected.push_back(Expand::GetRandom(0, 3, false));
    Expand::SetRandomSeed2TrueRandom(1234);
    Expand::SetRandomSeed(99);  // the static source is not the one drawn from

    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        sound.Play();
        SCOPED_TRACE(::testing::Message() << "play " << i);
        EXPECT_EQ(sound.audioClip, clips[static_cast<std::size_t>(expected[static_cast<std::size_t>(i)])]);
        EXPECT_EQ(sound.audioSource->clip(), sound.audioClip);
        seen.insert(sound.audioClip->name());
    }
    // With this seed 30 plays reach all three clips, so the pick is not stuck on one entry.
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(AudioManagerTest, VolumeIsTheObjectsTimesItsSettingAppliedAtStartAndOnRefresh) {
    host.settings.music = 0.5;
    AudioObject music, effect;
    music.audioClip = Clip(5);
    music.audioType = AudioType::Music;
    music.volume = 0.8f;
    effect.audioClip = Clip(5);
    effect.volume = 0.8f;
    music.Play();
    effect.Play();
    // Music takes the music setting, 0.8 × 0.5 = 0.4. The effect takes the sound setting, which
    // has not been changed yet, and keeps its 0.8.
    EXPECT_FLOAT_EQ(music.audioSource->volume(), 0.4f);
    EXPECT_FLOAT_EQ(effect.audioSource->volume(), 0.8f);
    // An exact comparison, stricter than the one above, which tolerates a few units in the last
    // place.
    EXPECT_EQ(music.audioSource->volume(), 0.8f * 0.5f) << "the product is taken in single precision";

    host.settings.sound = 0.25;
    EXPECT_FLOAT_EQ(effect.audioSource->volume(), 0.8f) << "settings apply only when refreshed";
    // Recomputes the volume of the sounds already playing: 0.8 × 0.25 = 0.2 for the effect, while
    // the music stays at 0.4.
    manager->RefreshVolume();
    EXPECT_FLOAT_EQ(effect.audioSource->volume(), 0.2f);
    EXPECT_FLOAT_EQ(music.audioSource->volume(), 0.4f);
}

TEST_F(AudioManagerTest, SetSpeedChangesTheChannelRateAndTheCompletionTime) {
    AudioObject sound;
    sound.audioClip = Clip(2);
    sound.SetSpeed(3);  // idle: stored only
    EXPECT_FLOAT_EQ(sound.speed, 3.0f);
    // Writes the field directly, so that the play below starts at rate 1 and the later SetSpeed
    // acts on a running channel.
    sound.speed = 1;
    sound.Play();
    Frame(0.25);
    // The limit follows the current speed while the time already counted is kept as it is: 0.25 s
    // stay on the timer and the end moves from 2 s to 0.5 s.
    sound.SetSpeed(4);
    EXPECT_FLOAT_EQ(sound.audioSource->pitch(), 4.0f);
    Frame(0.125);
    EXPECT_TRUE(sound.IsPlaying()) << "0.375 s of 2 s / 4";
    Frame(0.125);
    EXPECT_FALSE(sound.IsPlaying()) << "0.5 s reaches 2 s / 4";
}

// The manager lists playing objects by plain pointer, so the destructor has to end the play. It
// must leave playingAudios, return the channel and drop the state change listener, or the next
// frame would reach a dead object.
TEST_F(AudioManagerTest, AnObjectDestroyedWhilePlayingGivesItsChannelBack) {
    AudioSource* channel = nullptr;
    {
        AudioObject sound;
        sound.audioClip = Clip(2);
        sound.pauseOnGamePause = true;
        sound.Play();
        channel = sound.audioSource.Get();
    }
    EXPECT_TRUE(manager->playingAudios.empty());
    ASSERT_EQ(manager->freeAudios.size(), 1u);
    EXPECT_EQ(manager->freeAudios.back().Get(), channel);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(host.onGameStateChange.Count(), 0u);
    Frame(0.25);  // nothing left that points at the object
}

TEST_F(AudioManagerTest, CopiesCarryTheDescriptionOnlyAndStartIdle) {
    AudioObject sound;
    sound.audioClip = Clip(2);
    sound.volume = 0.3f;
    sound.loopType = AudioLoopType::Loop;
    sound.Play();
    // The copy must not share the channel, or two objects would each give the same one back. It is
    // not entered in playingAudios either, so the count stays at 1.
    AudioObject copy = sound;
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_FALSE(copy.audioSource);
    EXPECT_EQ(copy.audioClip, sound.audioClip);
    EXPECT_FLOAT_EQ(copy.volume, 0.3f);
    EXPECT_EQ(copy.loopType, AudioLoopType::Loop);
    EXPECT_EQ(manager->playingAudios.size(), 1u);
}

TEST_F(AudioManagerTest, AManagerGoingFirstEndsItsPlaysAndLeavesTheObjectsSafe) {
    AudioObject sound;
    sound.audioClip = Clip(2);
    sound.pauseOnGamePause = true;
    sound.Play();
    // Cleared before the manager is destroyed, in the same order as in the fixture's destructor,
    // so the host never hands out a dangling pointer. The fixture's own reset later finds an empty
    // pointer and does nothing.
    host.audioManager = nullptr;
    manager.reset();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(host.onUpdate.Count(), 0u) << "the manager unsubscribed its per-frame step";
    EXPECT_EQ(host.onGameStateChange.Count(), 0u);
    Frame(0.25);
    // The manager already ended this play, so Stop has no channel to return and must not try to
    // reach the manager.
    sound.Stop();
    sound.Play();  // no manager now: logged once, nothing else
    sound.Play();
    EXPECT_EQ(log.Count(LogKind::Warning, "no audio manager"), 1);
}

// A plain TEST, not the fixture, because the fixture's constructor installs a current host. The
// assertion makes sure that none is set before the plays.
TEST(AudioObject, PlayWithoutAGameLogsOnceAndDoesNothing) {
    testing::LogCapture log;
    ASSERT_EQ(GameHost::Current(), nullptr);
    AudioObject sound;
    sound.audioClip = Clip(1);
    sound.Play();
    sound.Play();
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(log.Count(LogKind::Warning, "no game manager is running"), 1);
}

}  // namespace
}  // namespace varunel
