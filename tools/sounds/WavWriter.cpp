/*
 * Packs float samples into a complete WAV image in memory, and puts bytes on disk through a
 * temporary file and a rename. The encoder works out the final size first, because its byte writer
 * fills a fixed buffer front to back without a bounds check. The two public functions share no
 * state; the caller hands the bytes from one to the other.
 */
#include "tools/sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace varunel::sounds {
namespace {

// Writes little-endian fields into a buffer made at its final size (growing it field by field trips a
// false overflow warning of GCC 12 in optimised builds).
class ByteWriter {
public:
    explicit ByteWriter(std::size_t size) : bytes_(size) {}
    void U16(std::uint32_t v) {
        bytes_[at_++] = static_cast<std::uint8_t>(v & 0xFF);
        bytes_[at_++] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Id(const char* id) {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<std::uint8_t>(id[i]);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeWav16Mono(const std::vector<float>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    ByteWriter b(44 + static_cast<std::size_t>(dataBytes));
    b.Id("RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", 24 of "fmt ", 8 of "data" header, then
    // the samples. 100 samples give 200 data bytes, 236 here and a 244-byte file.
    b.U32(36 + dataBytes);
    b.Id("WAVE");
    b.Id("fmt ");
    b.U32(16);
    b.U16(1);  // PCM
    b.U16(1);  // mono
    b.U32(static_cast<std::uint32_t>(rate));
    b.U32(static_cast<std::uint32_t>(rate) * 2);  // bytes per second
    b.U16(2);                                       // bytes per frame
    b.U16(16);
    b.Id("data");
    b.U32(dataBytes);
    for (float s : samples) {
        const double scaled = std::round(static_cast<double>(s) * 32767.0);
        // Bounded before the cast, since converting an out-of-range double is undefined: 1.5
        // scales to 49151 and becomes 32767.
        const auto value = static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
        b.U16(static_cast<std::uint16_t>(value));
    }
    return b.Take();
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::filesystem::path temp = file;
    // The process id keeps parallel builds off each other's temporary file; the shared directory
    // lets a plain rename do the move.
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
    // The block above has closed the stream, so buffered bytes are handed over before the rename.
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot move " + temp.string() + " to " + file.string() + ": " + ec.message();
        // This call overwrites ec, so the message is built first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace varunel::sounds
