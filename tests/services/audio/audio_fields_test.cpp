/*
 * Reads JSON text into an AudioObject through FieldKind<AudioObject>::Read and checks either the
 * values that land in it or the text of the SceneLoadError. ReadRecord builds the context that
 * gives an error its file and field path, and turns the exception into a string, so "" means
 * success. Clip paths resolve under the assets folder, so the sounds named in the successful reads
 * have to exist there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ReadContext.h"
#include "services/audio/AudioFields.h"
#include "services/audio/AudioObject.h"

namespace varunel {
namespace {

// Reads `text` as an AudioObject record field, the way a panel's "clickAudio" is read; returns the
// load's message ("" when it succeeded).
std::string ReadRecord(const std::string& text, AudioObject& out) {
    ReadContext ctx(Paths::AssetsPath());
    ctx.SetFile("scenes/test.json");
    ctx.SetObject("Canvas/Panel");
    ctx.SetComponent("Panel");
    // Has to live until the read is over: it puts "clickAudio." in front of the member names that
    // errors report, as in "clickAudio.audioClip".
    ReadContext::FieldScope scope(ctx, "clickAudio");
    try {
        // Only SceneLoadError becomes a message; another exception leaves the helper and fails the
        // running test.
        FieldKind<AudioObject>::Read(Json::parse(text), out, ctx);
    } catch (const SceneLoadError& e) {
        return e.what();
    }
    return {};
}

TEST(AudioFields, EveryAuthoringFieldReadsByItsMemberName) {
    AudioObject sound;
    ASSERT_EQ(ReadRecord(R"({"audioClip": "audio/click.wav", "audioClips": ["audio/typing.wav", "audio/page.wav"],
                            "loopType": "Loop", "audioType": "Music", "speed": 1.5, "volume": 0.8,
                            "pauseOnGamePause": true})",
                         sound),
              "");
    ASSERT_NE(sound.audioClip, nullptr);
    // A clip read from a record is named by its full normalised path, not by the relative text in
    // the JSON.
    EXPECT_EQ(sound.audioClip->name(), (Paths::AssetsPath() / "audio/click.wav").lexically_normal().string());
    ASSERT_EQ(sound.audioClips.size(), 2u);
    EXPECT_NE(sound.audioClips[0], nullptr);
    EXPECT_NE(sound.audioClips[1], nullptr);
    EXPECT_EQ(sound.loopType, AudioLoopType::Loop);
    EXPECT_EQ(sound.audioType, AudioType::Music);
    EXPECT_FLOAT_EQ(sound.speed, 1.5f);
    EXPECT_FLOAT_EQ(sound.volume, 0.8f);
    EXPECT_TRUE(sound.pauseOnGamePause);
}

TEST(AudioFields, FieldsLeftOutKeepTheDefaultsAndEachPathIsDecodedOnce) {
    AudioObject a, b;
    ASSERT_EQ(ReadRecord(R"({"audioClip": "audio/click.wav", "volume": 0.8})", a), "");
    ASSERT_EQ(ReadRecord(R"({"audioClip": "audio/click.wav"})", b), "");
    // Compares pointers, so two separate decodes of the same file would fail here even with equal
    // samples.
    EXPECT_EQ(a.audioClip, b.audioClip) << "one clip per path for the whole run";
    EXPECT_TRUE(b.audioClips.empty());
    EXPECT_EQ(b.loopType, AudioLoopType::NonLoop);
    EXPECT_EQ(b.audioType, AudioType::Sound);
    EXPECT_FLOAT_EQ(b.speed, 1.0f);
    EXPECT_FLOAT_EQ(b.volume, 1.0f);
    EXPECT_FALSE(b.pauseOnGamePause);

    // Starts with a clip set, so the null below proves that an empty path clears the field instead
    // of leaving it as it was.
    AudioObject none;
    none.audioClip = a.audioClip;
    ASSERT_EQ(ReadRecord(R"({"audioClip": ""})", none), "");
    EXPECT_EQ(none.audioClip, nullptr) << "an empty path is no clip";
}

TEST(AudioFields, BadValuesStopTheLoadNamingTheField) {
    struct Case {
        const char* json;
        std::vector<std::string> parts;
    };
    // Every fragment of a case has to occur in its message. In the list case the first entry is
    // good, so the index has to be [1]. The misspelt "volum" must be refused, not ignored, and its
    // message has to mention a real field name.
    const std::vector<Case> cases = {
        {R"({"audioClip": "audio/nope.wav"})", {"clickAudio.audioClip", "missing asset \"audio/nope.wav\""}},
        {R"({"audioClip": "../outside.wav"})", {"clickAudio.audioClip", "leaves the assets folder"}},
        {R"({"audioClip": "scenes/main.json"})", {"clickAudio.audioClip", "audio clip \"scenes/main.json\"", "RIFF"}},
        {R"({"audioClip": 3})", {"clickAudio.audioClip", "audio clip path"}},
        {R"({"audioClips": ["audio/click.wav", "audio/gone.wav"]})", {"clickAudio.audioClips[1]", "missing asset"}},
        {R"({"loopType": "Forever"})", {"clickAudio.loopType", "unknown name \"Forever\"", "NonLoop, Loop"}},
        {R"({"audioType": "Voice"})", {"clickAudio.audioType", "Sound, Music"}},
        {R"({"volum": 1})", {"unknown field", "pauseOnGamePause"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AudioObject sound;
        const std::string message = ReadRecord(c.json, sound);
        EXPECT_NE(message.find("scenes/test.json"), std::string::npos) << message;
        for (const std::string& part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace varunel
