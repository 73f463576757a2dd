#pragma once
// Shared by the screen tests: play a script and, wherever it takes a screenshot, check that every text on
// that screen fits (LayoutCheck.h). Every screen test runs its screens through this in each language of the
// table and each screen shape, so a text long in one language fails here, not on a player's phone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/script/LayoutCheck.h"
#include "engine/script/ScriptParser.h"
#include "engine/script/ScriptRunner.h"

namespace varunel::main_testing {

// The languages of the table and the screen shapes (pixels) every screen is checked in.
inline const std::vector<std::string> kLanguages = {"cn", "en"};
inline const std::vector<Vector2Int> kScreenShapes = {{1080, 1920}, {1080, 2340}};

// Plays `script` on `engine`; in place of each screenshot, the texts are checked. Returns one line per text
// that does not fit, naming the screenshot, the object, the text, `language` and the amount; the test
// fails at once when the script itself fails.
inline std::string PlayCheckingLayout(Engine& engine, const std::string& script, const std::string& language,
                                      const ScriptOptions& options = {}) {
    const ScriptParseResult parsed = ParseScript(script);
    EXPECT_TRUE(parsed) << parsed.error;
    std::string faults;
    std::vector<ScriptCommand> pending;
    for (const ScriptCommand& command : parsed.commands) {
        if (command.kind != ScriptCommandKind::Screenshot) {
            pending.push_back(command);
            continue;
        }
        const ScriptResult r = ScriptRunner::Run(engine, pending, options);
        pending.clear();
        if (!r) {
            ADD_FAILURE() << r.error;
            return faults;
        }
        const std::string found = DescribeTextOverflows(FindTextOverflows(engine.world()), language);
        if (!found.empty()) faults += command.text + ":\n" + found;
    }
    const ScriptResult r = ScriptRunner::Run(engine, pending, options);
    if (!r) ADD_FAILURE() << r.error;
    return faults;
}

}  // namespace varunel::main_testing
