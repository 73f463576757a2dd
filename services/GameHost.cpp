#include "services/GameHost.h"

namespace varunel {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Null: return "Null";
        case GameState::Title: return "Title";
        case GameState::Gaming: return "Gaming";
        case GameState::Pause: return "Pause";
    }
    return "Null";
}

}  // namespace varunel
