#pragma once
// The asset types the loader can produce from a file, each with its decoder. A decoder runs on the loader's
// worker thread: it may only look at the bytes it is given, and reports a failure through `error` (a short
// reason without the path, which the loader adds) instead of logging.
//
// A new asset type specialises AssetDecoder<T> with `kind` (a word for messages) and `Decode`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace varunel {

// A text file as UTF-8 (a leading byte-order mark is dropped).
struct TextAsset {
    std::string name;  // the asset path it was loaded from
    std::string text;
};

// A file's bytes, untouched.
struct BytesAsset {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

template <class T>
struct AssetDecoder;  // not loadable unless specialised

template <>
struct AssetDecoder<AudioClip> {
    static constexpr const char* kind = "audio clip";
    // WAV in any form AudioClip::FromWav reads; the clip is named by its asset path.
    static std::shared_ptr<AudioClip> Decode(std::vector<std::uint8_t> bytes, const std::string& path, std::string& error);
};

template <>
struct AssetDecoder<TextAsset> {
    static constexpr const char* kind = "text";
    // Refuses bytes that are not valid UTF-8, naming the offset of the first bad one.
    static std::shared_ptr<TextAsset> Decode(std::vector<std::uint8_t> bytes, const std::string& path, std::string& error);
};

template <>
struct AssetDecoder<BytesAsset> {
    static constexpr const char* kind = "bytes";
    static std::shared_ptr<BytesAsset> Decode(std::vector<std::uint8_t> bytes, const std::string& path, std::string& error);
};

// Why `bytes` are not valid UTF-8 ("" when they are): the offset of the first bad sequence.
std::string CheckUtf8(const std::vector<std::uint8_t>& bytes);

}  // namespace varunel
