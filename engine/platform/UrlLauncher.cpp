/*
 * Checks that an address is http or https with a plausible host, then hands it to a replaceable
 * spawner as an argument of xdg-open. Open calls IsAllowed first, so a refused address never
 * reaches the spawner.
 */
#include "engine/platform/UrlLauncher.h"

#include <cctype>

#include "engine/base/Log.h"

namespace varunel {

namespace {

// Only `text` is lower-cased, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// An address shown in a log line: control characters replaced, long ones shortened.
std::string ForLog(std::string_view url) {
    std::string shown;
    for (char c : url.substr(0, 200)) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (url.size() > 200) shown += "...";
    return shown;
}

}  // namespace

UrlLauncher::UrlLauncher() : spawner_(&UrlLauncher::SpawnDetached) {}

bool UrlLauncher::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlLauncher::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("OpenUrl refused \"" + ForLog(url) + "\": only http and https addresses are opened");
        return false;
    }
    // An empty std::function would throw when called, so it is reported as a failed start.
    if (!spawner_ || !spawner_({"xdg-open", std::string(url)})) {
        Log::Error("OpenUrl could not start xdg-open for \"" + ForLog(url) + "\"");
        return false;
    }
    return true;
}

}  // namespace varunel
