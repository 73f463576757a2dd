/*
 * Runs the sound generator as a separate process and checks the WAV files it leaves in a scratch
 * folder. Each test gets a fixture with a folder of its own, calls the tool through the shell,
 * then reads the results back as raw bytes or through DecodeWav. One table of names, lengths and
 * peaks drives both the repeatability test and the format test, so a sound added to the tool needs
 * a row there.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/WavDecoder.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Little-endian read with no bounds check, so the caller makes sure that at + 3 is inside `b`.
// Bytes 44 AC 00 00 (hex) give 68 + 44032 = 44100. The top byte is widened to unsigned first,
// because shifting 0x80 or more by 24 would not fit in an int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Id(const Bytes& b, std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); }

class SoundGenTest : public ::testing::Test {
protected:
    // Runs the tool into `sub`; returns its exit status.
    int Generate(const std::string& sub) {
        // The single quotes keep paths with spaces whole in the shell.
        const std::string command = std::string("'") + VARUNEL_SOUND_GEN + "' '" + (dir_ / sub).string() + "' 2>/dev/null";
        // What comes back is the wait status of system(): 0 means a clean exit with code 0, other
        // values need the WIFEXITED family to read.
        return std::system(command.c_str());
    }

    testing::ScratchDir scratch_{"sounds"};
    // Declared after scratch_ because members are built in order and this one copies its path.
    const fs::path dir_ = scratch_.Path();
};

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
    // Decibels relative to full scale 1.0: -6 is a peak of about 0.501. The format test also takes
    // exactly -6 to mean an effect and not music.
    double peakDb;
};
const Expected kSounds[] = {
    {"click", 0.02, 0.2, -6},    {"typing", 0.01, 0.1, -6},      {"page", 0.2, 0.8, -6},   {"countdown", 0.05, 0.4, -6},
    {"bell", 0.8, 2.5, -6},      {"reveal", 0.2, 1.2, -6},       {"easy_on", 0.1, 0.6, -6}, {"easy_off", 0.1, 0.6, -6},
    {"blessing", 1.2, 1.8, -6},  {"music_results", 28, 32, -14},
    {"pen", 0.05, 0.3, -6},      {"go", 0.2, 0.6, -6},           {"lots", 0.6, 1.2, -6},   {"dice", 0.6, 1.2, -6},
    {"sticks", 0.8, 1.4, -6},
    {"select", 0.1, 0.4, -6},    {"announce", 0.8, 2.0, -6},     {"swoosh", 0.15, 0.5, -6},
};

TEST_F(SoundGenTest, TwoRunsWriteTheSameBytes) {
    ASSERT_EQ(Generate("a"), 0);
    ASSERT_EQ(Generate("b"), 0);
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Bytes a = ReadBytes(dir_ / "a" / (std::string(e.name) + ".wav"));
        const Bytes b = ReadBytes(dir_ / "b" / (std::string(e.name) + ".wav"));
        ASSERT_FALSE(a.empty());
        // EXPECT_TRUE instead of EXPECT_EQ, so a mismatch doesn't print whole files.
        EXPECT_TRUE(a == b);
    }
    // Nothing else is left behind (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "a"), fs::directory_iterator()), static_cast<long>(std::size(kSounds)));
}

TEST_F(SoundGenTest, EveryFileIsMono16BitPcmAt44100WithItsLengthAndPeak) {
    ASSERT_EQ(Generate("out"), 0);
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Bytes b = ReadBytes(dir_ / "out" / (std::string(e.name) + ".wav"));
        // Stops here on a short file, since the fixed offsets below reach up to byte 43.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(Id(b, 0), "RIFF");
        // The RIFF size leaves out its own first 8 bytes; the data size further down leaves out
        // the whole 44-byte header, so no extra chunks may follow.
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(Id(b, 8), "WAVE");
        EXPECT_EQ(Id(b, 12), "fmt ");
        EXPECT_EQ(U32(b, 16), 16u);
        EXPECT_EQ(U16(b, 20), 1) << "integer PCM";
        EXPECT_EQ(U16(b, 22), 1) << "mono";
        EXPECT_EQ(U32(b, 24), 44100u);
        EXPECT_EQ(U32(b, 28), 44100u * 2);
        EXPECT_EQ(U16(b, 32), 2);
        EXPECT_EQ(U16(b, 34), 16);
        EXPECT_EQ(Id(b, 36), "data");
        EXPECT_EQ(U32(b, 40), b.size() - 44);

        const WavDecodeResult decoded = DecodeWav(b);
        ASSERT_TRUE(decoded) << decoded.error;
        const double seconds = static_cast<double>(decoded.data.samples.size()) / 44100.0;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        float peak = 0;
        for (float s : decoded.data.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(20.0 * std::log10(static_cast<double>(peak)), e.peakDb, 0.1);
        // Effects start and end silent, so they never click.
        if (e.peakDb == -6) {
            EXPECT_LT(std::fabs(decoded.data.samples.front()), 0.001f);
            EXPECT_LT(std::fabs(decoded.data.samples.back()), 0.001f);
        }
    }
}

TEST_F(SoundGenTest, TheMusicJoinsItsEndToItsStartWithoutAJump) {
    ASSERT_EQ(Generate("out"), 0);
    const WavDecodeResult decoded = DecodeWav(ReadBytes(dir_ / "out" / "music_results.wav"));
    ASSERT_TRUE(decoded);
    const auto& s = decoded.data.samples;
    // The biggest move between neighbouring samples is the yardstick for the seam: if it is 0.1,
    // last and first sample may differ by 0.15.
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.5f) << "the loop point is no rougher than the music";
}

TEST_F(SoundGenTest, AMissingArgumentIsAUsageError) {
    const std::string command = std::string("'") + VARUNEL_SOUND_GEN + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // Checked apart from the code, as WEXITSTATUS means something only after a normal exit.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace varunel
