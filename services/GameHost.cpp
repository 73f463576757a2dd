/*
 * Gives game states their names and supplies the default way for a host to run a task, on the
 * current engine.
 */
#include "services/GameHost.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace varunel {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Null: return "Null";
        case GameState::Title: return "Title";
        case GameState::Gaming: return "Gaming";
        case GameState::Pause: return "Pause";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Null";
}

void GameHost::RunTask(Task<> task, std::string name) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("GameHost: no engine to run the task " + name + " on");
        return;
    }
    engine->RunTask(std::move(task), std::move(name));
}

}  // namespace varunel
