#pragma once
// Test helper: builds WAV files byte by byte, so each test says exactly which header field is off.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace varunel::testing {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}
inline void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A chunk with a given declared size (by default the body's size), padded to an even length.
inline void PutChunk(Bytes& b, const char* id, const Bytes& body, long declared = -1) {
    PutId(b, id);
    PutU32(b, declared < 0 ? static_cast<std::uint32_t>(body.size()) : static_cast<std::uint32_t>(declared));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) b.push_back(0);
}

struct WavFormat {
    std::uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    int blockAlign = -1;              // -1: channels × bits / 8
    std::uint16_t subFormat = 1;      // for the extensible header
};

inline Bytes FmtBody(const WavFormat& s) {
    Bytes f;
    const std::uint16_t align = s.blockAlign < 0 ? static_cast<std::uint16_t>(s.channels * s.bits / 8) : static_cast<std::uint16_t>(s.blockAlign);
    PutU16(f, s.format);
    PutU16(f, s.channels);
    PutU32(f, s.rate);
    PutU32(f, s.rate * align);
    PutU16(f, align);
    PutU16(f, s.bits);
    if (s.format == 0xFFFE) {
        PutU16(f, 22);      // extension size
        PutU16(f, s.bits);  // valid bits
        PutU32(f, 0);       // channel mask
        PutU16(f, s.subFormat);
        for (int i = 0; i < 14; ++i) f.push_back(0);  // rest of the GUID
    }
    return f;
}

// RIFF header + fmt + data; `extraBefore` chunks go between the header and fmt.
inline Bytes MakeWav(const WavFormat& s, const Bytes& data, const Bytes& extraBefore = {}) {
    Bytes body;
    PutId(body, "WAVE");
    body.insert(body.end(), extraBefore.begin(), extraBefore.end());
    PutChunk(body, "fmt ", FmtBody(s));
    PutChunk(body, "data", data);
    Bytes out;
    PutId(out, "RIFF");
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes Pcm16(const std::vector<std::int16_t>& samples) {
    Bytes b;
    for (std::int16_t v : samples) PutU16(b, static_cast<std::uint16_t>(v));
    return b;
}

inline Bytes Float32(const std::vector<float>& samples) {
    Bytes b;
    for (float v : samples) {
        std::uint32_t raw;
        static_assert(sizeof raw == sizeof v);
        std::memcpy(&raw, &v, sizeof raw);
        PutU32(b, raw);
    }
    return b;
}

}  // namespace varunel::testing
