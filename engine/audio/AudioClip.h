#pragma once
// A sound held in memory as float samples (full scale ±1), interleaved when stereo, at its own sample rate.
// It is decoded once at load and never changes, so any number of sources may play it at the same time;
// the mixer converts its rate and up-mixes mono while it plays. Sources hold clips by shared pointer:
// a clip stays alive while some source still has it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varunel {

class AudioClip;

struct AudioClipLoadResult {
    std::shared_ptr<AudioClip> clip;  // null on failure
    std::string error;                // "<name>: <what is wrong>" on failure
    explicit operator bool() const { return clip != nullptr; }
};

class AudioClip {
public:
    // ---- making clips
    // Decodes WAV bytes; `name` labels the clip and the error ("sounds/click.wav: the data chunk is
    // truncated ..."). Logs nothing: the caller decides how loud a failure is.
    static AudioClipLoadResult FromWav(std::span<const std::uint8_t> bytes, std::string name);
    // Reads and decodes a WAV file; the clip's name is the path as given.
    static AudioClipLoadResult LoadWavFile(const std::filesystem::path& path);
    // The same two, logging the error once and returning null, for callers that only carry on.
    static std::shared_ptr<AudioClip> LoadWavOrLog(std::span<const std::uint8_t> bytes, std::string name);
    static std::shared_ptr<AudioClip> LoadWavFileOrLog(const std::filesystem::path& path);
    // A clip from samples made in code (tones, tests). Null with an error log when `channels` is not 1 or 2,
    // `frequency` is not 1..384000, or `samples` is empty or not a whole number of frames. Values are bounded
    // to ±16 and non-finite ones become 0, as in decoded files.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);

    // ---- queries
    const std::string& name() const { return name_; }
    // Seconds at a playback rate of 1.
    float length() const { return static_cast<float>(static_cast<double>(samples()) / frequency_); }
    // Sample frames per second of the source data.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one value per channel each).
    int samples() const { return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)); }
    // Interleaved samples, samples() × channels() values.
    const std::vector<float>& data() const { return data_; }

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Reachable only through the functions above (the key is private), which check the values.
    AudioClip(Key, std::string name, std::vector<float> samples, int channels, int frequency);

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace varunel
