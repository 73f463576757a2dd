/*
 * Funnels each reporting call into Append, which stamps it, turns it into one line of JSON and
 * writes it to a file of bounded size. The online parameters take a separate path:
 * enableOnlineConfig loads them into a map, and getOnlineConfig answers from that map without
 * touching the disk. One non-recursive lock covers the stream, its byte count and the map.
 */
#include "platform/analytics/local/LocalAnalyticsBridge.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"

namespace varunel {

namespace {

// gmtime_r fills the caller's own struct, which matters because Append calls this before it takes
// the lock.
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

}  // namespace

LocalAnalyticsBridge::LocalAnalyticsBridge(std::filesystem::path dataDir, std::uintmax_t maxBytes)
    : dir_(std::move(dataDir)), maxBytes_(maxBytes) {}

void LocalAnalyticsBridge::Append(const std::string& call, Json fields) {
    Json line = Json::object();
    line["time"] = UtcNow();
    line["call"] = call;
    // A field named "time" or "call" would overwrite the stamp set above, so callers must keep off
    // those names.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // The indent of -1 keeps the record on one line, and the replace handler substitutes invalid
    // UTF-8 where dump would otherwise throw.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

    std::lock_guard guard(lock_);
    const std::filesystem::path file = dir_ / kEventsFile;
    std::error_code ec;
    // Runs on the first call and again after a failed write. The size starts from what is already
    // on disk, so lines left by an earlier run count towards the bound.
    if (!out_.is_open()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        size_ = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
        if (ec) size_ = 0;
        out_.open(file, std::ios::binary | std::ios::app);
    }
    // With a bound of 100 and 80 bytes written, a line of 20 still fits and one of 21 moves the
    // file aside. The size_ > 0 test lets a line longer than the bound go into an empty file
    // instead of rotating nothing.
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        out_.close();
        std::filesystem::rename(file, dir_ / kOlderEventsFile, ec);
        if (ec) std::filesystem::remove(file, ec);  // the bound holds even when the move fails
        // Truncating empties the file even if both the move and the removal failed, which keeps it
        // in step with the zero size below.
        out_.open(file, std::ios::binary | std::ios::trunc);
        size_ = 0;
    }
    out_ << text;
    out_.flush();
    if (!out_) {
        // Not through the log: a failing write must not turn into a report that writes again.
        out_.close();
        // With the stream closed and its error flags cleared, the next call opens the file afresh;
        // this event is not retried.
        out_.clear();
        return;
    }
    size_ += text.size();
}

void LocalAnalyticsBridge::ReadOnlineParams() {
    const std::filesystem::path file = dir_ / kOnlineParamsFile;
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file, &error);
    std::map<std::string, std::string> params;
    if (text) {
        const std::optional<Json> root = ParseJson(*text, &error);
        if (!root || !root->is_object()) {
            Log::Error(file.string() + ": online parameters must be a JSON object" +
                       (error.empty() ? std::string() : " (" + error + ")"));
        } else {
            // Strings are stored bare, because dump would wrap them in quotes; other values keep
            // their JSON text, so 3 becomes "3" and true becomes "true".
            for (const auto& [name, value] : root->items()) params[name] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    } else if (!error.empty()) {
        Log::Error(file.string() + ": " + error);
    }
    // Taken only after the reading, parsing and logging, so a log listener that reports back into
    // Append cannot deadlock. The new map replaces the old one whole, and after a missing or
    // malformed file it is empty, so lookups fall back to their defaults.
    std::lock_guard guard(lock_);
    online_ = std::move(params);
    onlineEnabled_ = true;
}

void LocalAnalyticsBridge::init(const std::string& appKey, const std::string& appChannel) {
    // The key is an account credential; the file says only whether the build has one.
    Append("init", {{"appKeySet", !appKey.empty()}, {"appChannel", appChannel}});
}

void LocalAnalyticsBridge::enableOnlineConfig() {
    ReadOnlineParams();
    Append("enableOnlineConfig", Json::object());
}

void LocalAnalyticsBridge::enableCrashReport() { Append("enableCrashReport", Json::object()); }

std::string LocalAnalyticsBridge::getOnlineConfig(const std::string& param, const std::string& def) {
    std::lock_guard guard(lock_);
    if (!onlineEnabled_) return def;
    const auto it = online_.find(param);
    return it != online_.end() ? it->second : def;
}

void LocalAnalyticsBridge::onStart() { Append("onStart", Json::object()); }
void LocalAnalyticsBridge::onEnd() { Append("onEnd", Json::object()); }
void LocalAnalyticsBridge::onExit() { Append("onExit", Json::object()); }
void LocalAnalyticsBridge::onSubEnd(const std::string& stage) { Append("onSubEnd", {{"stage", stage}}); }
void LocalAnalyticsBridge::onEvent(const std::string& name, const std::string& stage) {
    Append("onEvent", {{"name", name}, {"stage", stage}});
}
void LocalAnalyticsBridge::onUse(const std::string& item, int count, const std::string& stage) {
    Append("onUse", {{"item", item}, {"count", count}, {"stage", stage}});
}
void LocalAnalyticsBridge::onError(const std::string& type, const std::string& message) {
    Append("onError", {{"type", type}, {"message", message}});
}

}  // namespace varunel
