#pragma once
// Opens web addresses with the desktop's handler (xdg-open), which the window and offscreen backends use.
// Only http and https addresses are opened; anything else (file:, javascript:, an address with spaces or
// control characters) is refused with a log line and nothing is started. The handler is started with
// posix_spawnp and an argument array, never through a shell, and reaped in the background.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varunel {

class UrlLauncher {
public:
    // Starts a program with arguments (argv[0] is the program); returns false when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // Uses the real spawner.
    UrlLauncher();
    // Tests hand a recording spawner.
    explicit UrlLauncher(Spawner spawner) : spawner_(std::move(spawner)) {}

    // False when refused or when the handler could not be started (both logged).
    bool Open(std::string_view url);

    // True for "http://host..." and "https://host..." (scheme in any case) with no whitespace or control
    // characters and a non-empty host.
    static bool IsAllowed(std::string_view url);
    // posix_spawnp of argv with the process environment; the child is reaped by a background thread.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    Spawner spawner_;
};

}  // namespace varunel
