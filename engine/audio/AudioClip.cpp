/*
 * Builds clips from WAV bytes, WAV files or samples made in code. A file is measured, read whole
 * into memory and then decoded by the same route as bytes already held; the logging variants wrap
 * these two and turn a failure into a log line and a null clip. Clips from decoded data and from
 * code alike pass the frame limit before they are constructed, which keeps the frame count within
 * an int.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/audio/WavDecoder.h"
#include "engine/base/Log.h"

namespace varunel {
namespace {

// Larger files are refused before reading: no sound of the game comes near this.
constexpr std::uintmax_t kMaxWavFileBytes = 256u * 1024u * 1024u;
// Keeps frame counts, and the mixer's fixed-point positions, well inside their integer types.
constexpr std::size_t kMaxFrames = std::size_t{1} << 28;

}  // namespace

// Checks nothing itself: the channel count and frequency must already be non-zero, since samples()
// and length() divide by them.
AudioClip::AudioClip(Key, std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {}

AudioClipLoadResult AudioClip::FromWav(std::span<const std::uint8_t> bytes, std::string name) {
    WavDecodeResult decoded = DecodeWav(bytes);
    if (!decoded) return {nullptr, name + ": " + decoded.error};
    // The vector counts values, not frames, so it is divided by the channels first: 536870912
    // stereo values are 268435456 frames, exactly the limit, and still pass.
    if (decoded.data.samples.size() / static_cast<std::size_t>(decoded.data.channels) > kMaxFrames) {
        return {nullptr, name + ": it is too long (more than " + std::to_string(kMaxFrames) + " sample frames)"};
    }
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), std::move(decoded.data.samples), decoded.data.channels,
                                            decoded.data.frequency);
    return {std::move(clip), {}};
}

AudioClipLoadResult AudioClip::LoadWavFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    // The error_code overload reports a missing file through the result instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return {nullptr, name + ": cannot be read (" + ec.message() + ")"};
    if (size > kMaxWavFileBytes) return {nullptr, name + ": the file is too large (" + std::to_string(size) + " bytes)"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, name + ": cannot be opened"};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The buffer was sized from the earlier measurement, so a file that shrank since then is
    // caught here rather than decoded with zeros at its end.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return {nullptr, name + ": reading it stopped early"};
    return FromWav(bytes, name);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavOrLog(std::span<const std::uint8_t> bytes, std::string name) {
    AudioClipLoadResult result = FromWav(bytes, std::move(name));
    if (!result) Log::Error("Audio clip " + result.error);
    return std::move(result.clip);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFileOrLog(const std::filesystem::path& path) {
    AudioClipLoadResult result = LoadWavFile(path);
    if (!result) Log::Error("Audio clip " + result.error);
    return std::move(result.clip);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    std::string why;
    // The channel count is checked first because the later branches divide by it. With 2 channels,
    // 5 samples leave a remainder of 1 and are refused.
    if (channels != 1 && channels != 2) {
        why = "has " + std::to_string(channels) + " channels; only mono and stereo are supported";
    } else if (frequency < 1 || frequency > 384000) {
        why = "has the sample rate " + std::to_string(frequency) + " Hz, out of range (1 to 384000)";
    } else if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
        why = "has " + std::to_string(samples.size()) + " samples, not a whole, non-zero number of frames";
    } else if (samples.size() / static_cast<std::size_t>(channels) > kMaxFrames) {
        why = "is too long";
    }
    if (!why.empty()) {
        Log::Error("Audio clip " + name + ": " + why);
        return nullptr;
    }
    for (float& s : samples) {
        // The finite test runs before the clamp, so an infinity becomes 0 rather than 16, while a
        // finite 20 becomes 16.
        s = std::isfinite(s) ? std::clamp(s, -16.0f, 16.0f) : 0.0f;  // one bad value would poison every mix it is in
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), channels, frequency);
}

}  // namespace varunel
