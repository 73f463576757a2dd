#include "tools/sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace varunel::sounds {
namespace {

void PutU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}
void PutId(std::vector<std::uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

}  // namespace

std::vector<std::uint8_t> EncodeWav16Mono(const std::vector<float>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    PutId(b, "RIFF");
    PutU32(b, 36 + dataBytes);
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, 1);  // mono
    PutU32(b, static_cast<std::uint32_t>(rate));
    PutU32(b, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
    PutU16(b, 2);                                       // bytes per frame
    PutU16(b, 16);
    PutId(b, "data");
    PutU32(b, dataBytes);
    for (float s : samples) {
        const double scaled = std::round(static_cast<double>(s) * 32767.0);
        const auto value = static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
        PutU16(b, static_cast<std::uint16_t>(value));
    }
    return b;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temp.string();
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot move " + temp.string() + " to " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace varunel::sounds
