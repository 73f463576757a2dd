#pragma once
// The enumerations of a sound description; scene files write them by name ("Loop", "Music").

#include "engine/base/EnumNames.h"

namespace varunel {

// Which player setting scales the volume.
enum class AudioType { Sound = 0, Music = 1 };

enum class AudioLoopType { NonLoop = 0, Loop = 1 };

// Kept for authoring data: the timer's clock is chosen by AudioObject::pauseOnGamePause.
enum class AudioUpdateType { Normal = 0, Unscale = 1 };

template <>
struct EnumNames<AudioType> {
    static constexpr const char* names[] = {"Sound", "Music"};
};
template <>
struct EnumNames<AudioLoopType> {
    static constexpr const char* names[] = {"NonLoop", "Loop"};
};
template <>
struct EnumNames<AudioUpdateType> {
    static constexpr const char* names[] = {"Normal", "Unscale"};
};
static_assert(kEnumCount<AudioType> == static_cast<int>(AudioType::Music) + 1);
static_assert(kEnumCount<AudioLoopType> == static_cast<int>(AudioLoopType::Loop) + 1);
static_assert(kEnumCount<AudioUpdateType> == static_cast<int>(AudioUpdateType::Unscale) + 1);

}  // namespace varunel
