// Arbitrary bytes as a WAV file. Checked beyond "no crash": a decoded file has one or two channels, a rate in
// range, a whole number of frames and only finite samples, and an AudioClip made from it mixes without
// producing anything outside [-1, 1].

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varunel;
    const std::span<const std::uint8_t> bytes(data, size);
    const WavDecodeResult r = DecodeWav(bytes);
    if (!r) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    const WavData& d = r.data;
    if (d.channels < 1 || d.channels > 2 || d.frequency < 1 || d.frequency > 384000) std::abort();
    if (d.samples.empty() || d.samples.size() % static_cast<std::size_t>(d.channels) != 0) std::abort();
    for (float s : d.samples) {
        if (!std::isfinite(s)) std::abort();
    }

    const AudioClipLoadResult clip = AudioClip::FromWav(bytes, "fuzz.wav");
    if (!clip) std::abort();
    Mixer mixer({48000, 2});
    const VoiceId v = mixer.AddVoice();
    mixer.SetClip(v, clip.clip);
    mixer.SetPitch(v, static_cast<float>(size % 5) + 0.5f);
    mixer.SetLoop(v, (size & 1) != 0);
    mixer.Play(v);
    std::vector<float> out(256 * 2);
    mixer.Render(out);
    for (float s : out) {
        if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    }
    return 0;
}
