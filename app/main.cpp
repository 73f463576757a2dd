// The varunel executable: parse the command line, then run the game.

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    varunel::AppOptions options;
    std::string error;
    // Parsing failure is handled before help: the message and usage go to stderr with exit code 2,
    // whereas requested help goes to stdout and exits with 0.
    if (!varunel::ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "varunel: %s\n%s", error.c_str(), varunel::AppUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", varunel::AppUsage().c_str());
        return 0;
    }
    return varunel::RunApp(options);
}
