// Cost of mixing: one SDL buffer (1024 stereo frames at 48 kHz, about 21 ms of sound) with a number of
// voices playing, at a pitch that needs interpolation; and decoding a one-second 16-bit stereo WAV.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavDecoder.h"

namespace varunel {
namespace {

// Fills the clip from a fixed starting value, so every run mixes the same samples. Unsigned
// overflow wraps by definition; the top 24 bits divided by 2^24 give 0 up to just under 1, shifted
// to -0.5..0.5.
std::shared_ptr<AudioClip> Noise(int frames, int channels, int rate) {
    std::vector<float> s(static_cast<std::size_t>(frames * channels));
    std::uint32_t x = 12345;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(x >> 8) / 16777216.0f - 0.5f;
    }
    return AudioClip::Create("noise", std::move(s), channels, rate);
}

void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer({48000, 2});
    const auto mono = Noise(44100, 1, 44100);
    const auto stereo = Noise(22050, 2, 22050);
    for (int i = 0; i < voices; ++i) {
        const VoiceId v = mixer.AddVoice();
        mixer.SetClip(v, i % 2 == 0 ? mono : stereo);
        mixer.SetPitch(v, 0.9f + 0.05f * static_cast<float>(i % 5));
        // Both clips last one second, about 47 buffers at normal pitch; without looping the voices
        // would run out and later iterations would measure silence.
        mixer.SetLoop(v, true);
        mixer.SetVolume(v, 0.3f);
        mixer.Play(v);
    }
    std::vector<float> buffer(1024 * 2);
    for (auto _ : state) {
        mixer.Render(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Counts frames times voices, so items per second can be compared between the 1, 8 and 32
    // voice runs.
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
    state.counters["buffer_ms_of_sound"] = 1024.0 / 48.0;
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32);

void BM_DecodeWav(benchmark::State& state) {
    // A one-second 16-bit stereo file at 44.1 kHz.
    std::vector<std::uint8_t> bytes;
    // Appends the low byte first, as WAV requires: 0x01020304 becomes 04 03 02 01.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // 44100 frames of two 2-byte samples, 176400 bytes.
    const std::uint32_t dataSize = 44100 * 4;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36.
    u32(36 + dataSize);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Format 1 is PCM, followed by two channels, both as 16-bit little-endian values.
    bytes.insert(bytes.end(), {1, 0, 2, 0});
    u32(44100);
    u32(44100 * 4);
    bytes.insert(bytes.end(), {4, 0, 16, 0, 'd', 'a', 't', 'a'});
    u32(dataSize);
    for (std::uint32_t i = 0; i < dataSize; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    for (auto _ : state) {
        WavDecodeResult r = DecodeWav(bytes);
        benchmark::DoNotOptimize(r.data.samples.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeWav);

}  // namespace
}  // namespace varunel
