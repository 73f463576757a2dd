/*
 * Turns the argument list into an AppOptions and holds the help text. The parser goes through the
 * arguments once, from left to right, splits off an attached value, checks it and only then stores
 * it. It stops at the first bad argument with a reason in the error string, and whatever earlier
 * arguments set stays in the options. When a flag is repeated the last one wins.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace varunel {

// One string literal joined from many lines. The defaults it quotes, such as 1080x1920, main and
// 1/60 s, are plain text here, so a change to them in AppOptions must be repeated by hand.
std::string AppUsage() {
    return "usage: varunel [options]\n"
           "  --help            show this text and exit\n"
           "  --headless        run without a window or audio device\n"
           "  --frames N        run N frames of 1/60 s, then exit\n"
           "  --data-dir DIR    keep saved data in DIR (default: $XDG_DATA_HOME/varunel)\n"
           "  --cache-dir DIR   keep rendered pictures in DIR between runs (default: $XDG_CACHE_HOME/varunel)\n"
           "  --assets DIR      read assets from DIR\n"
           "  --scene NAME      start in assets/scenes/NAME.json (default: main)\n"
           "  --screenshot FILE draw offscreen, write the last frame (after --frames, default 1) to FILE as PNG\n"
           "  --size WxH        offscreen and headless screen size in pixels (default: 1080x1920)\n"
           "  --script FILE     play an input script (clicks, typing, waits, expectations), then exit;\n"
           "                    exits 1 naming the line when an expectation fails\n"
           "  --screenshot-dir DIR  write the script's screenshots under DIR (draws offscreen unless --headless)\n"
           "  --font FILE       draw text with this font instead of the CJK font found through fontconfig\n"
           "                    (the VARUNEL_FONT environment variable does the same)\n"
           "  --lang CODE       show texts in this language of the localisation table (cn, en) for this run\n"
           "  --channel ID      run as this distribution channel (a file in assets/data/channels) instead of\n"
           "                    the one the build was made for\n"
           "  --sdk-fail        make every local SDK fail: no adverts, failed plays, the anti-addiction kit's\n"
           "                    error (VARUNEL_SDK_FAIL=1 does the same; data-dir/local_sdk.json tunes each)\n"
           "  --online-config BASE_URL  fetch the online documents from BASE_URL/version.json and\n"
           "                    BASE_URL/recommend.json (http or https; also \"baseUrl\" in online_config.json\n"
           "                    in the data directory); without either the game makes no request\n"
           "Without --headless or --screenshot the game opens a window (offscreen when there is no display).\n";
}

// The list must not contain the program's own name: anything that is not a known flag, a bare word
// included, is refused as an unknown option.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Only the first equals sign splits, so "--font=a=b.ttf" gives the flag "--font" and the
        // value "a=b.ttf". A single-dash argument is never split, which makes "-h=1" an unknown
        // option.
        if (const std::size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        }
        // Takes the flag's value from "=value" or from the next argument.
        auto takeValue = [&]() -> bool {
            // An attached value wins even when it is empty. That is why the text flags below test
            // for an empty value themselves.
            if (value) return true;
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            // Moving i on here keeps the loop from reading the value as a flag. The next argument
            // is taken whatever it looks like, so "--scene --headless" asks for a scene called
            // "--headless".
            value = args[++i];
            return true;
        };
        // For switches: "--headless=1" is refused, and so is "--headless=" with nothing after the
        // sign, because value is then set but empty.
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
        } else if (flag == "--sdk-fail") {
            if (!noValue()) return false;
            options.sdkFail = true;
        } else if (flag == "--frames") {
            if (!takeValue()) return false;
            long n = -1;
            const char* end = value->data() + value->size();
            const auto [ptr, ec] = std::from_chars(value->data(), end, n);
            // The whole text must be one number. "12x" leaves ptr short of the end, a number too
            // big for long sets ec, and "-5" parses but is negative. Zero passes, and differs from
            // leaving the flag out, because frames is optional.
            if (ec != std::errc() || ptr != end || n < 0) {
                error = "--frames needs a whole number of frames, got \"" + *value + "\"";
                return false;
            }
            options.frames = n;
        } else if (flag == "--size") {
            if (!takeValue()) return false;
            int w = 0, h = 0;
            const char* begin = value->data();
            const char* end = begin + value->size();
            const auto [afterW, ecW] = std::from_chars(begin, end, w);
            // The end test must come before the two character tests, since afterW may only be read
            // when text is left. For "1080x1920" w becomes 1080 and afterW stops at the x; "1080"
            // alone fails here.
            bool ok = ecW == std::errc() && afterW != end && (*afterW == 'x' || *afterW == 'X');
            if (ok) {
                // Parsing resumes just past the x and has to use up the rest, so both "1080x" and
                // "1080x1920px" are refused.
                const auto [afterH, ecH] = std::from_chars(afterW + 1, end, h);
                ok = ecH == std::errc() && afterH == end;
            }
            // One test covers bad syntax and range. Signs are caught here too: "1080x-5" parses,
            // then fails because h is below 1.
            if (!ok || w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), got \"" + *value + "\"";
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (flag == "--screenshot") {
            if (!takeValue()) return false;
            if (value->empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            options.screenshot = *value;
        } else if (flag == "--script" || flag == "--screenshot-dir") {
            if (!takeValue()) return false;
            if (value->empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            (flag == "--script" ? options.script : options.screenshotDir) = *value;
        } else if (flag == "--online-config") {
            if (!takeValue()) return false;
            // Only the start of the address is checked, and letter case counts.
            if (!value->starts_with("http://") && !value->starts_with("https://")) {
                error = "--online-config needs an http:// or https:// address, got \"" + *value + "\"";
                return false;
            }
            options.onlineConfig = *value;
        } else if (flag == "--lang" || flag == "--channel") {
            if (!takeValue()) return false;
            if (value->empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            (flag == "--lang" ? options.language : options.channel) = *value;
        } else if (flag == "--data-dir" || flag == "--assets" || flag == "--scene" || flag == "--font" ||
                   flag == "--cache-dir") {
            if (!takeValue()) return false;
            if (value->empty()) {
                error = flag + " needs a non-empty value";
                return false;
            }
            (flag == "--data-dir"  ? options.dataDir
             : flag == "--cache-dir" ? options.cacheDir
             : flag == "--assets" ? options.assetsDir
             : flag == "--font"   ? options.font
                                  : options.scene) = *value;
        } else {
            // Quotes the argument as typed, with any "=value" part, since flag has already been
            // cut at the sign.
            error = "unknown option \"" + args[i] + "\"";
            return false;
        }
    }
    // Checked after the loop so that the order of the two flags does not matter. "--frames 0"
    // counts as given.
    if (!options.script.empty() && options.frames) {
        error = "--frames cannot be combined with --script (the script says how many frames run)";
        return false;
    }
    return true;
}

}  // namespace varunel
