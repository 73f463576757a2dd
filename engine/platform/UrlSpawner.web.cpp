#include <emscripten.h>

#include "engine/platform/UrlLauncher.h"

namespace varunel {

// In the browser the page itself is the handler: the address (the handler's last argument, already checked
// to be http or https) opens in a new tab, with no access back to the game's page.
bool UrlLauncher::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    // With "noopener" the browser reports nothing back; a blocked pop-up is shown to the player by the browser.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, argv.back().c_str());
    return true;
}

}  // namespace varunel
