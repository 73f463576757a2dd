/*
 * Maps each audio enumerator to its name by a plain switch; the results are string literals, so
 * callers may keep the pointer and must not free it.
 */
#include "services/audio/AudioTypes.h"

namespace varunel {

const char* ToString(AudioType type) {
    switch (type) {
        case AudioType::Sound: return "Sound";
        case AudioType::Music: return "Music";
    }
    // Reached only by a number cast from outside the enum, such as 2.
    return "?";
}

const char* ToString(AudioLoopType type) {
    switch (type) {
        case AudioLoopType::NonLoop: return "NonLoop";
        case AudioLoopType::Loop: return "Loop";
    }
    return "?";
}

const char* ToString(AudioUpdateType type) {
    switch (type) {
        case AudioUpdateType::Normal: return "Normal";
        case AudioUpdateType::Unscale: return "Unscale";
    }
    return "?";
}

}  // namespace varunel
