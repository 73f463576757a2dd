#pragma once
// Writes mono 16-bit PCM WAV files from float samples in ±1.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varunel::sounds {

// The complete file: RIFF header, "fmt " chunk (PCM, 1 channel, 16 bits), "data" chunk. Samples are
// rounded to the nearest step and bounded to the 16-bit range.
std::vector<std::uint8_t> EncodeWav16Mono(const std::vector<float>& samples, int rate);

// Writes through a temporary file renamed into place, so a reader (or a second build writing the same
// file) never sees half a file. False with `error` set on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace varunel::sounds
