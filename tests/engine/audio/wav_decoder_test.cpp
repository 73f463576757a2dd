/*
 * Feeds WAV bytes built in memory to the decoder and compares the samples or the error sentence
 * that comes back, then does the same for AudioClip, which adds a name, file loading and checks on
 * the clip's shape. Good and bad files are rows in two tables, each walked by one loop that traces
 * the row's label, so a failure names its case. Decoding and loading report errors in their
 * result, while LoadWavFileOrLog and Create return null and write to the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavDecoder.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

using testing::Bytes;
using testing::MakeWav;
using testing::WavFormat;

struct GoodCase {
    const char* label;
    Bytes bytes;
    int frequency;
    int channels;
    std::vector<float> samples;
};

// Chunks start at even offsets, and the declared size of 3 doesn't count the pad byte. A reader
// that failed to skip it would look for the fmt chunk one byte too early.
Bytes ListChunkOfOddSize() {
    Bytes b;
    testing::PutChunk(b, "LIST", {'a', 'b', 'c'});  // 3 bytes, padded to 4
    return b;
}

TEST(WavDecoder, ReadsEverySupportedSampleFormat) {
    // Integer samples are divided by half their range: 16384 / 32768 = 0.5, and the 24-bit bytes
    // 0, 0, 0x40 are 4194304 / 8388608 = 0.5. 8-bit samples are unsigned with silence at 128, so
    // 192 gives 64 / 128 = 0.5. 1e30f * 1e30f overflows to infinity and reads as 0, while -3e38 is
    // finite and is held at -16. In the last row a stereo frame takes 4 bytes, so the fifth byte
    // is dropped.
    const std::vector<GoodCase> cases = {
        {"16-bit mono", MakeWav({.rate = 22050}, testing::Pcm16({0, 16384, -32768, 32767})), 22050, 1,
         {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
        {"8-bit unsigned", MakeWav({.bits = 8}, {128, 255, 0, 192}), 8000, 1, {0.0f, 127.0f / 128.0f, -1.0f, 0.5f}},
        {"float stereo", MakeWav({.format = 3, .channels = 2, .rate = 44100, .bits = 32}, testing::Float32({0.25f, -0.5f, 1.0f, 0.0f})),
         44100, 2, {0.25f, -0.5f, 1.0f, 0.0f}},
        {"24-bit", MakeWav({.bits = 24}, {0, 0, 0, 0, 0, 0x40, 0, 0, 0x80, 0xFF, 0xFF, 0xFF}), 8000, 1,
         {0.0f, 0.5f, -1.0f, -1.0f / 8388608.0f}},
        {"32-bit integer", MakeWav({.bits = 32}, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}), 8000, 1, {0.5f, -0.5f}},
        {"extensible float", MakeWav({.format = 0xFFFE, .bits = 32, .subFormat = 3}, testing::Float32({-0.75f})), 8000, 1, {-0.75f}},
        {"non-finite floats read as silence, huge ones bounded",
         MakeWav({.format = 3, .bits = 32}, testing::Float32({1e30f * 1e30f, 0.5f, -3e38f, 1.5f})), 8000, 1, {0.0f, 0.5f, -16.0f, 1.5f}},
        {"odd-sized chunk before fmt", MakeWav({}, testing::Pcm16({8192}), ListChunkOfOddSize()), 8000, 1, {0.25f}},
        {"partial last frame dropped", MakeWav({.channels = 2}, {0, 0x40, 0, 0xC0, 0x01}), 8000, 2, {0.5f, -0.5f}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.label);
        const WavDecodeResult r = DecodeWav(c.bytes);
        // Stops here on failure, printing the decoder's sentence, so the checks below only see a
        // decoded file.
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.data.frequency, c.frequency);
        EXPECT_EQ(r.data.channels, c.channels);
        // Compared exactly, without a tolerance. This works because the expected values are
        // fractions over powers of two, which a float holds without rounding; a new row needs such
        // values too.
        EXPECT_EQ(r.data.samples, c.samples);
    }
}

struct BadCase {
    const char* label;
    Bytes bytes;
    const char* expected;  // part of the error sentence
};

// Cuts the end but leaves the sizes in the headers as they were. drop must not exceed b.size(),
// since the unsigned subtraction would wrap to a huge length.
Bytes Truncated(Bytes b, std::size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

// Takes the characters without a terminating zero, so Raw("RIFF") is exactly 4 bytes.
Bytes Raw(const std::string& text) { return Bytes(text.begin(), text.end()); }

// which must match the whole four-character id, including the space in "fmt ". The RIFF size is
// computed from what is left, so the missing chunk is the only fault.
Bytes WithoutChunk(const char* which) {
    Bytes body;
    testing::PutId(body, "WAVE");
    if (std::string(which) != "fmt ") testing::PutChunk(body, "fmt ", testing::FmtBody({}));
    if (std::string(which) != "data") testing::PutChunk(body, "data", testing::Pcm16({1, 2}));
    Bytes out = Raw("RIFF");
    testing::PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(WavDecoder, RejectsDamagedFilesWithOneSentence) {
    const Bytes good = MakeWav({}, testing::Pcm16({1, 2, 3, 4}));
    // Rows set blockAlign where the default would bring in a second fault: 12-bit mono would come
    // out as 12 / 8 = 1 byte, and zero channels as 0. The mismatch row does the reverse and
    // declares 2 where 2 channels of 16 bits need 4. The truncated row loses 3 of its 8 data
    // bytes, which leaves the 5 named in the message.
    const std::vector<BadCase> cases = {
        {"truncated data chunk", Truncated(good, 3), "data chunk is truncated: it declares 8 bytes but only 5 follow"},
        {"not RIFF", Raw("OggS and then some bytes"), "does not start with a RIFF header"},
        {"shorter than a header", Raw("RIFF"), "does not start with a RIFF header"},
        {"RIFF but not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not WAVE"},
        {"zero channels", MakeWav({.channels = 0, .blockAlign = 2}, testing::Pcm16({1})), "0 channels"},
        {"six channels", MakeWav({.channels = 6}, testing::Pcm16({1, 2, 3, 4, 5, 6})), "6 channels; only mono and stereo"},
        {"zero rate", MakeWav({.rate = 0}, testing::Pcm16({1})), "sample rate 0 Hz"},
        {"12-bit PCM", MakeWav({.bits = 12, .blockAlign = 2}, testing::Pcm16({1})), "12-bit integer PCM"},
        {"16-bit float", MakeWav({.format = 3, .bits = 16}, testing::Pcm16({1})), "16-bit float"},
        {"compressed format", MakeWav({.format = 2}, testing::Pcm16({1})), "sample format 2 is not supported"},
        {"block size mismatch", MakeWav({.channels = 2, .blockAlign = 2}, testing::Pcm16({1, 2})), "block size 2 does not match"},
        {"no data chunk", WithoutChunk("data"), "no data chunk"},
        {"no fmt chunk", WithoutChunk("fmt "), "no fmt chunk"},
        {"empty data chunk", MakeWav({}, {}), "no sample frames"},
        {"fmt chunk too short", [] {
             Bytes b = Raw("RIFF");
             // 4 bytes for WAVE, 8 for the chunk's id and size, and 4 for its body. The body holds
             // just the format and the channel count.
             testing::PutU32(b, 16);
             testing::PutId(b, "WAVE");
             testing::PutChunk(b, "fmt ", {1, 0, 1, 0});
             return b;
         }(), "fmt chunk is too short (4 bytes, needs 16)"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        const WavDecodeResult r = DecodeWav(c.bytes);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(WavDecoder, EveryPrefixOfAFileDecodesOrFailsCleanly) {
    // Cutting a file anywhere must never read past the end (the sanitizer builds catch that).
    const Bytes whole = MakeWav({.format = 0xFFFE, .channels = 2, .bits = 24, .subFormat = 1}, Bytes(60, 0x7F), ListChunkOfOddSize());
    // Starts at 0 to cover empty input and stops before the full length. Each prefix must fail,
    // even the longest: the 60 data bytes are even in number, so the file ends without padding and
    // losing one byte already cuts the data.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const WavDecodeResult r = DecodeWav(std::span(whole.data(), n));
        EXPECT_FALSE(r) << "prefix of " << n << " bytes";
        EXPECT_FALSE(r.error.empty());
    }
    // Shows that the prefixes failed because they were cut and not because the file itself is bad.
    EXPECT_TRUE(DecodeWav(whole));
}

TEST(AudioClip, NamesTheClipInErrorsAndDescribesWhatItHolds) {
    const AudioClipLoadResult bad = AudioClip::FromWav(Raw("not a wav"), "sounds/click.wav");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error, "sounds/click.wav: not a WAV file: it does not start with a RIFF header");

    // samples() counts frames, not single values: 4000 values in 2 channels are 2000 frames, and
    // 2000 / 4000 Hz is 0.5 s.
    const AudioClipLoadResult good =
        AudioClip::FromWav(MakeWav({.channels = 2, .rate = 4000}, testing::Pcm16(std::vector<std::int16_t>(2000 * 2, 0))), "tone");
    ASSERT_TRUE(good) << good.error;
    EXPECT_EQ(good.clip->name(), "tone");
    EXPECT_EQ(good.clip->samples(), 2000);
    EXPECT_EQ(good.clip->channels(), 2);
    EXPECT_EQ(good.clip->frequency(), 4000);
    EXPECT_FLOAT_EQ(good.clip->length(), 0.5f);
}

TEST(AudioClip, LoadsFilesAndReportsMissingOnes) {
    const testing::ScratchDir scratch("audio");
    const std::filesystem::path& dir = scratch.Path();
    const std::filesystem::path file = dir / "beep.wav";
    {
        const Bytes bytes = MakeWav({}, testing::Pcm16({16384, -16384}));
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the load below. Binary mode keeps bytes that look like line ends from being
        // translated.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const AudioClipLoadResult loaded = AudioClip::LoadWavFile(file);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->data(), (std::vector<float>{0.5f, -0.5f}));
    EXPECT_EQ(loaded.clip->name(), file.string());

    testing::LogCapture log;
    // This variant has no result to carry the reason, so the caller gets null and the sentence
    // goes to the log.
    EXPECT_EQ(AudioClip::LoadWavFileOrLog(dir / "missing.wav"), nullptr);
    EXPECT_TRUE(log.Has(LogKind::Error, {"missing.wav", "cannot be read"}));
}

TEST(AudioClip, CreateRefusesShapesTheMixerCannotPlay) {
    testing::LogCapture log;
    // Three values can't be split into stereo frames. The next three calls fail on no samples, too
    // many channels and a rate of 0.
    EXPECT_EQ(AudioClip::Create("odd", {0.1f, 0.2f, 0.3f}, 2, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("empty", {}, 1, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("surround", {0, 0, 0, 0, 0, 0}, 6, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("slow", {0}, 1, 0), nullptr);
    // One error for each refused clip.
    EXPECT_EQ(log.Count(LogKind::Error), 4);
    EXPECT_TRUE(log.Has(LogKind::Error, {"surround", "6 channels"}));
    // Two values make one whole stereo frame, so the same channel count and rate are accepted
    // here.
    EXPECT_NE(AudioClip::Create("ok", {0.1f, 0.2f}, 2, 8000), nullptr);
}

}  // namespace
}  // namespace varunel
