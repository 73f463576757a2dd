/*
 * Turns the bytes of a RIFF/WAVE file into interleaved floats or an error sentence. DecodeWav
 * walks the chunks, has ReadFormat check the first fmt chunk, notes where the first data chunk
 * lies, and converts only once both are found, so either may come first. ReadSample relies on the
 * checks in ReadFormat and repeats none of them. Each chunk size is compared with the bytes left
 * before the body is used.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace varunel {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxFrequency = 384000;
constexpr double kMaxFloatSample = 16.0;

// Little-endian, put together byte by byte, so neither the alignment of `p` nor the host's byte
// order matters: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift; a top byte of 0x80 or more would
    // otherwise be shifted into the sign bit of an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, case included, so the caller must have four to read and short ids
// carry their space, as in "fmt ".
bool HasId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Format {
    std::uint16_t tag = 0;  // PCM or float after resolving the extensible header
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Reads the fmt chunk body; returns an error sentence or nothing.
std::optional<std::string> ReadFormat(std::span<const std::uint8_t> body, Format& f) {
    if (body.size() < 16) return "the fmt chunk is too short (" + std::to_string(body.size()) + " bytes, needs 16)";
    f.tag = ReadU16(&body[0]);
    f.channels = ReadU16(&body[2]);
    f.frequency = ReadU32(&body[4]);
    // Bytes 8 to 11, the average byte rate, are passed over; nothing here depends on them.
    f.blockAlign = ReadU16(&body[12]);
    f.bits = ReadU16(&body[14]);
    if (f.tag == kFormatExtensible) {
        // cbSize (2), valid bits (2), channel mask (4), then the sub-format GUID whose first two bytes are the tag.
        if (body.size() < 40) return "the extensible fmt chunk is too short (" + std::to_string(body.size()) + " bytes, needs 40)";
        // The offset is 16 for the plain header plus 2 + 2 + 4 for the fields above. The tag found
        // here then goes through the same checks as a plain one.
        f.tag = ReadU16(&body[24]);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        return "sample format " + std::to_string(f.tag) + " is not supported (only integer PCM and IEEE float)";
    }
    if (f.channels == 0) return "the fmt chunk gives 0 channels";
    if (f.channels > 2) return "it has " + std::to_string(f.channels) + " channels; only mono and stereo are supported";
    if (f.frequency == 0 || f.frequency > kMaxFrequency) {
        return "the sample rate " + std::to_string(f.frequency) + " Hz is out of range (1 to 384000)";
    }
    // ReadSample branches on these depths alone, so a depth added here needs a case there.
    const bool pcmOk = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floatOk = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcmOk && !floatOk) {
        return std::to_string(f.bits) + "-bit " + (f.tag == kFormatPcm ? "integer PCM (8, 16, 24 or 32 bits)" : "float (32 or 64 bits)") +
               " is not supported";
    }
    // Stereo at 24 bits gives 2 * 24 / 8 = 6. The match proves that samples lie without padding,
    // which DecodeWav's indexing relies on, and that the block size it divides by is not 0.
    const int expected = f.channels * f.bits / 8;
    if (f.blockAlign != expected) {
        return "the block size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
               " channel(s) of " + std::to_string(f.bits) + " bits (expected " + std::to_string(expected) + ")";
    }
    return std::nullopt;
}

// Reads f.bits / 8 bytes at `p`, which the caller must have checked to exist.
float ReadSample(const std::uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        double v = 0;
        if (f.bits == 32) {
            float x;
            std::uint32_t raw = ReadU32(p);
            // Copying the bits reinterprets them as a float without breaking the aliasing rules.
            std::memcpy(&x, &raw, sizeof x);
            v = x;
        } else {
            std::uint64_t raw = static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
            std::memcpy(&v, &raw, sizeof v);
        }
        // Overs are kept (the mix is limited at the end) but bounded, so interpolation never overflows.
        return std::isfinite(v) ? static_cast<float>(std::clamp(v, -kMaxFloatSample, kMaxFloatSample)) : 0.0f;
    }
    switch (f.bits) {
        // 0 gives -1, 128 gives 0 and 255 gives 0.9921875.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit PCM is unsigned
        // Dividing by 32768 maps the lowest value to exactly -1 and leaves the highest just under
        // 1.
        case 16: return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Extends the sign from bit 23: 0xFFFFFF is 16777215, less 16777216 is -1.
            if ((v & 0x800000) != 0) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        // Only 32-bit PCM gets here. A double holds each such integer exactly, so rounding happens
        // once, in the final cast; the highest value rounds to 1.
        default: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0);
    }
}

}  // namespace

WavDecodeResult DecodeWav(std::span<const std::uint8_t> bytes) {
    WavDecodeResult result;
    // Every call comes before any samples are stored, so a failed result carries only its error.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    // Twelve bytes hold the RIFF id, a size and the WAVE id. The size is not read; the span's own
    // length sets the bounds.
    if (bytes.size() < 12 || !HasId(&bytes[0], "RIFF")) return fail("not a WAV file: it does not start with a RIFF header");
    if (!HasId(&bytes[8], "WAVE")) return fail("a RIFF file that is not WAVE audio");

    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // `at` never passes the end of the input, so the unsigned subtraction cannot wrap; fewer than
    // 8 trailing bytes cannot hold a chunk header and end the walk.
    while (bytes.size() - at >= 8) {
        const std::uint8_t* header = &bytes[at];
        const std::uint32_t size = ReadU32(header + 4);
        const std::size_t bodyStart = at + 8;
        const std::size_t available = bytes.size() - bodyStart;
        // A repeated fmt or data chunk fails these tests and is skipped like an unknown one.
        if (HasId(header, "fmt ") && !format) {
            if (size > available) return fail("the fmt chunk is truncated");
            Format f;
            if (auto error = ReadFormat(bytes.subspan(bodyStart, size), f)) return fail(*error);
            format = f;
        } else if (HasId(header, "data") && !haveData) {
            if (size > available) {
                return fail("the data chunk is truncated: it declares " + std::to_string(size) + " bytes but only " +
                            std::to_string(available) + " follow");
            }
            data = bytes.subspan(bodyStart, size);
            haveData = true;
        } else if (size > available) {
            break;  // a damaged chunk after the ones we need does not matter; before them, the checks below report
        }
        if (format && haveData) break;
        const std::size_t advance = static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
        // An odd-sized last chunk without its padding byte ends the walk here, not as an error.
        if (advance > available) break;
        at = bodyStart + advance;
    }
    if (!format) return fail("it has no fmt chunk");
    if (!haveData) return fail("it has no data chunk");

    // 10 bytes of 16-bit stereo, 4 to a frame, give 2 frames and leave 2 bytes over.
    const std::size_t frames = data.size() / format->blockAlign;  // a partial last frame is dropped
    if (frames == 0) return fail("the data chunk holds no sample frames");
    const std::size_t bytesPerSample = format->bits / 8u;
    result.data.frequency = static_cast<int>(format->frequency);
    result.data.channels = format->channels;
    result.data.samples.resize(frames * format->channels);
    // Covers frames * blockAlign bytes, never more than the chunk holds.
    for (std::size_t i = 0; i < result.data.samples.size(); ++i) {
        result.data.samples[i] = ReadSample(&data[i * bytesPerSample], *format);
    }
    return result;
}

}  // namespace varunel
