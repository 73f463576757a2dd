#pragma once
// How scene files spell sounds. An AudioObject field is a record (its field list is Describe in
// AudioObject.h); its clips are asset paths of WAV files under the assets root:
//
//     "clickAudio": {"audioClip": "audio/click.wav", "volume": 0.8},
//     "bgm": {"audioClip": "audio/music_results.wav", "loopType": "Loop", "audioType": "Music"}
//
// A clip field reads the file while the scene loads (on the main thread) and keeps each decoded file for
// the rest of the run, so every scene load and prefab copy shares one clip per path. A missing file or a
// file that is not WAV stops the load with the usual message naming the field; "" or null is no clip.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Fields.h"
#include "services/audio/AudioTypes.h"

namespace varunel {

template <>
struct FieldKind<std::shared_ptr<AudioClip>> : PlainFieldKind<std::shared_ptr<AudioClip>> {
    static void Read(const Json& j, std::shared_ptr<AudioClip>& out, ReadContext& ctx);
};

// The clip a scene field names, decoded on first use and kept; null with `error` set when the path is
// refused or the file is not a readable WAV. Main thread only.
std::shared_ptr<AudioClip> SceneAudioClip(const std::filesystem::path& assetsRoot, const std::string& path, std::string& error);

}  // namespace varunel
