#pragma once
// The enumerations of a sound description; scene files write them by name ("Loop", "Music").

namespace varunel {

// Which player setting scales the volume.
enum class AudioType { Sound = 0, Music = 1 };
inline constexpr int kAudioTypeCount = 2;

enum class AudioLoopType { NonLoop = 0, Loop = 1 };
inline constexpr int kAudioLoopTypeCount = 2;

// Kept for authoring data: the timer's clock is chosen by AudioObject::pauseOnGamePause.
enum class AudioUpdateType { Normal = 0, Unscale = 1 };
inline constexpr int kAudioUpdateTypeCount = 2;

const char* ToString(AudioType type);
const char* ToString(AudioLoopType type);
const char* ToString(AudioUpdateType type);

}  // namespace varunel
