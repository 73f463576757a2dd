#pragma once
// Reads RIFF/WAVE bytes into float samples. Integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or
// 64 bits, mono or stereo, at any rate from 1 Hz to 384 kHz; WAVE_FORMAT_EXTENSIBLE headers whose
// sub-format is one of those are read too. Any input, however damaged, gives either samples or one
// sentence saying what is wrong; nothing is read outside the given bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varunel {

struct WavData {
    int frequency = 0;           // sample frames per second
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // interleaved by channel, full scale at ±1; floats bounded to ±16, non-finite ones read as 0
};

struct WavDecodeResult {
    WavData data;
    std::string error;  // empty on success; else a sentence without the file's name
    explicit operator bool() const { return error.empty(); }
};

WavDecodeResult DecodeWav(std::span<const std::uint8_t> bytes);

}  // namespace varunel
