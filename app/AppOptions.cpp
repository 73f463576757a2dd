#include "app/AppOptions.h"

#include <charconv>

namespace varunel {

std::string AppUsage() {
    return "usage: varunel [options]\n"
           "  --help            show this text and exit\n"
           "  --headless        run without a window or audio device\n"
           "  --frames N        run N frames of 1/60 s, then exit\n"
           "  --data-dir DIR    keep saved data in DIR (default: $XDG_DATA_HOME/varunel)\n"
           "  --assets DIR      read assets from DIR\n"
           "  --scene NAME      start in assets/scenes/NAME.json (default: main)\n";
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        if (const std::size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        }
        // Takes the flag's value from "=value" or from the next argument.
        auto takeValue = [&]() -> bool {
            if (value) return true;
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (!value) return true;
            error = flag + " takes no value";
            return false;
        };

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return false;
            options.help = true;
        } else if (flag == "--headless") {
            if (!noValue()) return false;
            options.headless = true;
        } else if (flag == "--frames") {
            if (!takeValue()) return false;
            long n = -1;
            const char* end = value->data() + value->size();
            const auto [ptr, ec] = std::from_chars(value->data(), end, n);
            if (ec != std::errc() || ptr != end || n < 0) {
                error = "--frames needs a whole number of frames, got \"" + *value + "\"";
                return false;
            }
            options.frames = n;
        } else if (flag == "--data-dir" || flag == "--assets" || flag == "--scene") {
            if (!takeValue()) return false;
            if (value->empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            (flag == "--data-dir" ? options.dataDir : flag == "--assets" ? options.assetsDir : options.scene) = *value;
        } else {
            error = "unknown option \"" + args[i] + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace varunel
