/*
 * Plays sounds by path, where the clip is loaded first and the play starts once it has arrived.
 * Each test asks for its clips and then calls Deliver, which lets the loader finish and runs a
 * frame; until then nothing plays and no callback has run. The tests cover the order of start and
 * callback, a missing file, and an object or manager that is gone before its clip arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "services/assets/AssetsManager.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioObject.h"
#include "tests/services/audio/AudioTestSupport.h"

namespace varunel {
namespace {

using testing::Clip;

// Plays by path read the generated sounds under the source tree's assets folder.
class AudioPathPlayTest : public testing::AudioFixture {
protected:
    // Empties the asset cache, so that clips kept from earlier tests cannot answer the loads made
    // here.
    AudioPathPlayTest() { AssetsManager::UnloadCache(); }
    // On return, the loads asked for earlier have been answered. The frame is kept short so that a
    // sound which has just started is still playing when the test looks at it.
    void Deliver() {
        AssetLoader::Of(engine).WaitForIdle();
        Frame(1.0 / 60);
    }
};

TEST_F(AudioPathPlayTest, TheClipArrivesThenThePlayStartsThenTheCallbackRuns) {
    AudioObject sound;
    sound.pauseOnGamePause = true;
    bool playingAtCallback = false;
    int calls = 0;
    manager->Play(sound, "audio/click.wav", [&] {
        ++calls;
        playingAtCallback = sound.IsPlaying();
    });
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(calls, 0);
    Deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(playingAtCallback) << "the callback follows the start, not the end";
    ASSERT_NE(sound.audioClip, nullptr);
    // A clip loaded this way is named by the path as it was passed in, not by a full path as for a
    // clip read from a record.
    EXPECT_EQ(sound.audioClip->name(), "audio/click.wav");
    EXPECT_EQ(sound.audioSource->clip(), sound.audioClip);
    EXPECT_EQ(host.onGameStateChange.Count(), 0u) << "this form does not follow pause changes";

    // Uncached: a second path play loads again and gets a fresh clip.
    std::shared_ptr<AudioClip> first = sound.audioClip;
    sound.Stop();
    manager->Play(sound, "audio/click.wav");
    Deliver();
    EXPECT_TRUE(sound.IsPlaying());
    // first still holds the old clip, so its address cannot have been reused and different
    // pointers do mean different clips.
    EXPECT_NE(sound.audioClip, first);
}

TEST_F(AudioPathPlayTest, APathWithoutAClipStartsNothingButStillCallsBack) {
    AudioObject sound;
    int calls = 0;
    // The callback runs even when the load fails, so a caller cannot take it as proof that
    // something is playing.
    manager->Play(sound, "audio/no_such_sound.wav", [&] { ++calls; });
    Deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(manager->playingAudios.empty());
    EXPECT_TRUE(log.Has(LogKind::Error, {"audio/no_such_sound.wav", "missing asset"}));
    EXPECT_TRUE(log.Has(LogKind::Warning, {"audio/no_such_sound.wav", "nothing is played"}));
}

TEST_F(AudioPathPlayTest, AnObjectOrManagerGoneBeforeTheClipArrivesIsLeftAlone) {
    int calls = 0;
    {
        AudioObject shortLived;
        manager->Play(shortLived, "audio/click.wav", [&] { ++calls; });
    }
    AudioObject survivor;
    manager->Play(survivor, "audio/typing.wav", [&] { ++calls; });
    Deliver();
    // Three requests, one callback: a request whose object or manager is gone is dropped together
    // with its callback. Here only the survivor has called back.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->playingAudios, (std::vector<AudioObject*>{&survivor}));

    AudioObject orphan;
    manager->Play(orphan, "audio/page.wav", [&] { ++calls; });
    host.audioManager = nullptr;
    manager.reset();
    Deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(orphan.IsPlaying());
}

TEST_F(AudioPathPlayTest, EveryGeneratedSoundLoadsAsAClip) {
    const char* names[] = {"click", "typing", "page", "countdown", "bell", "reveal", "easy_on", "easy_off", "blessing",
                           "music_results"};
    // Filled by the callbacks through a reference, so it has to stay alive until Deliver has
    // returned.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* name : names) {
        AssetsManager::LoadAssets<AudioClip>(std::string("audio/") + name + ".wav",
                                             [&clips](const std::shared_ptr<AudioClip>& c) { clips.push_back(c); }, false);
    }
    Deliver();
    // Counts the answers before looking at them, so a load that never called back fails here and a
    // load that gave no clip fails on the null check below.
    ASSERT_EQ(clips.size(), std::size(names));
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), 44100) << clip->name();
        EXPECT_EQ(clip->channels(), 1) << clip->name();
    }
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

}  // namespace
}  // namespace varunel
