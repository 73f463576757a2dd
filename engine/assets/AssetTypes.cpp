/*
 * Turns the bytes of a file into an audio clip, a text or a plain byte asset. The audio and text
 * decoders report bad contents through `error`, while the bytes decoder accepts any input, even an
 * empty one. Text is checked as strict UTF-8 before the asset is made, so its text is valid
 * throughout.
 */
#include "engine/assets/AssetTypes.h"

#include <span>

namespace varunel {

std::shared_ptr<AudioClip> AssetDecoder<AudioClip>::Decode(std::vector<std::uint8_t> bytes, const std::string& path,
                                                           std::string& error) {
    AudioClipLoadResult result = AudioClip::FromWav(std::span<const std::uint8_t>(bytes), path);
    if (!result) {
        // FromWav words its error as "<name>: <reason>"; the loader names the path itself.
        const std::string prefix = path + ": ";
        error = result.error.starts_with(prefix) ? result.error.substr(prefix.size()) : result.error;
    }
    return std::move(result.clip);
}

std::shared_ptr<TextAsset> AssetDecoder<TextAsset>::Decode(std::vector<std::uint8_t> bytes, const std::string& path,
                                                           std::string& error) {
    error = CheckUtf8(bytes);
    if (!error.empty()) return nullptr;
    std::size_t start = 0;
    // The byte order mark is valid UTF-8 and passes the check above, so it has to be skipped here.
    // A file of just these three bytes gives an empty text.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    auto asset = std::make_shared<TextAsset>();
    asset->name = path;
    asset->text.assign(reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start);
    return asset;
}

std::shared_ptr<BytesAsset> AssetDecoder<BytesAsset>::Decode(std::vector<std::uint8_t> bytes, const std::string& path,
                                                             std::string&) {
    auto asset = std::make_shared<BytesAsset>();
    asset->name = path;
    asset->bytes = std::move(bytes);
    return asset;
}

// Returns an empty string for valid text, otherwise a message with the offset of the sequence's
// first byte, even when a later byte of it is the wrong one. Example: C3 A9 gives 3 from the lead,
// then (3 << 6) | 0x29 = 0xE9.
std::string CheckUtf8(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        int extra = 0;
        std::uint32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07u;
        } else {
            // Reached by a continuation byte with no lead (80 to BF) and by F8 and above.
            return "the text is not valid UTF-8 (byte " + std::to_string(i) + ")";
        }
        // i + extra is the index of the sequence's last byte. E2 82 alone has i = 0, extra = 2 and
        // size 2, so it is refused before the loop could read past the end.
        if (i + static_cast<std::size_t>(extra) >= bytes.size()) {
            return "the text is not valid UTF-8 (byte " + std::to_string(i) + " starts a cut-off sequence)";
        }
        for (int k = 1; k <= extra; ++k) {
            const std::uint8_t next = bytes[i + static_cast<std::size_t>(k)];
            if ((next & 0xC0) != 0x80) return "the text is not valid UTF-8 (byte " + std::to_string(i) + ")";
            value = (value << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 a two-byte form must reach; ED A0 80 gives 0xD800, a
        // surrogate; F4 90 80 80 gives 0x110000, past the last code point.
        if (value < kSmallest[extra] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
            return "the text is not valid UTF-8 (byte " + std::to_string(i) + ")";
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return {};
}

}  // namespace varunel
