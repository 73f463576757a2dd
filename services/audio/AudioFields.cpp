/*
 * Reads audio clips named in scene data and lists the fields of a sound record. A clip field
 * passes its path to SceneAudioClip, which checks it, looks in the table of decoded files and
 * decodes the WAV only on a miss. An error text travels back the same way and is reported through
 * the read context.
 */
#include "services/audio/AudioFields.h"

#include <map>

#include "engine/scene/AssetPath.h"
#include "services/audio/AudioObject.h"

namespace varunel {

std::shared_ptr<AudioClip> SceneAudioClip(const std::filesystem::path& assetsRoot, const std::string& path, std::string& error) {
    // Keyed by the file on disk, so tests that move the assets root never get another root's clip.
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    error = CheckAssetPath(assetsRoot, path);
    if (!error.empty()) return nullptr;
    // Normalised so that different spellings of one file share an entry.
    const std::filesystem::path file = (assetsRoot / path).lexically_normal();
    if (auto found = clips.find(file.string()); found != clips.end()) return found->second;
    AudioClipLoadResult loaded = AudioClip::LoadWavFile(file);
    // A failure is not stored, so the next request tries the file again. The disk path is cut from
    // the front of the loader's message because the asset path already names the file.
    if (!loaded) {
        const std::string prefix = file.string() + ": ";
        error = "audio clip \"" + path + "\": " +
                (loaded.error.starts_with(prefix) ? loaded.error.substr(prefix.size()) : loaded.error);
        return nullptr;
    }
    clips.emplace(file.string(), loaded.clip);
    return std::move(loaded.clip);
}

void FieldKind<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) detail::Expected(ctx, "an audio clip path string or null", j);
    const std::string path = j.get<std::string>();
    if (path.empty()) {
        out.reset();
        return;
    }
    std::string error;
    std::shared_ptr<AudioClip> clip = SceneAudioClip(ctx.assetsRoot(), path, error);
    if (clip == nullptr) ctx.Fail(error);
    out = std::move(clip);
}

// Copying an AudioObject goes by this list too, so a field left out is neither read from scenes
// nor copied.
void Describe(Fields<AudioObject>& fields) {
    fields.Field("audioClip", &AudioObject::audioClip)
        .Field("audioClips", &AudioObject::audioClips)
        .Field("loopType", &AudioObject::loopType)
        .Field("audioType", &AudioObject::audioType)
        .Field("speed", &AudioObject::speed)
        .Field("volume", &AudioObject::volume)
        .Field("pauseOnGamePause", &AudioObject::pauseOnGamePause);
}

}  // namespace varunel
