/*
 * Holds typed preferences in memory, in one store for the whole process, and rewrites the complete
 * file when they change. Open fills the store through Parse, the getters look only at memory, and
 * setters and deletions end in Save. If Open finds a damaged file, the store starts empty and a
 * flag makes the next Save set the old file aside first. Write failures are logged rather than
 * returned, and the values in memory stay as changed.
 */
#include "engine/io/Preferences.h"

#include <cmath>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PreferenceText.h"

namespace varunel {
namespace {

// On disk: {"version": 1, "values": {"<key>": {"int": 3} | {"float": 0.5} | {"string": "text"}}}.
// Each value keeps its kind, so a float that happens to be whole never comes back as an int.
constexpr int kFormatVersion = 1;

using Value = std::variant<int, float, std::string>;

// An empty `file` means no store has been opened; Save then leaves the disk alone.
struct Store {
    std::filesystem::path file;
    std::map<std::string, Value> values;
    // The file found at Open could not be read; it is copied aside before the first write replaces it.
    bool keepDamagedCopy = false;
    // Limits the error about changes before Open to one; Open resets it.
    bool warnedNotOpen = false;
};

Store& S() {
    static Store store;
    return store;
}

// JSON has no NaN or infinity; those floats are kept as words.
nlohmann::json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Widening to double is exact, so the cast back in FloatFromJson gives the same float.
    return static_cast<double>(f);
}

// Accepts whole numbers too, so {"float": 2} reads as 2.0f. On failure `out` is left untouched.
bool FloatFromJson(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Converting a double beyond float's range is undefined, so a number such as 1e39 is
        // refused before the cast.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (j == "inf") out = std::numeric_limits<float>::infinity();
    else if (j == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

std::string Serialise(const std::map<std::string, Value>& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // Each value is wrapped in an object whose single member names its kind: the int 3 under
        // "lives" becomes "lives": {"int": 3}.
        if (const int* i = std::get_if<int>(&value)) entries[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&value)) entries[key] = {{"float", FloatToJson(*f)}};
        else entries[key] = {{"string", std::get<std::string>(value)}};
    }
    nlohmann::json doc = {{"version", kFormatVersion}, {"values", std::move(entries)}};
    // Replace invalid UTF-8 rather than throw: a stored string must never make the whole file unwritable.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Fills `out` from the file's text; on damage returns false and says why in `reason`.
bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& reason) {
    // The false turns exceptions off, so malformed text comes back as a discarded value that can
    // be tested.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = "not valid JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("version") || !doc.contains("values") || !doc["values"].is_object()) {
        reason = "expected an object with \"version\" and \"values\"";
        return false;
    }
    // Checked before the entries, so values in another layout are not misread as this one.
    if (doc["version"] != kFormatVersion) {
        reason = "unknown format version " + doc["version"].dump();
        return false;
    }
    // A single bad entry rejects the whole text, by which time `out` may already hold earlier
    // entries; callers must ignore it when the result is false.
    for (const auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
            reason = "value of \"" + key + "\" is not one of {\"int\"}, {\"float\"}, {\"string\"}";
            return false;
        }
        const auto member = entry.begin();
        const std::string& kind = member.key();
        const nlohmann::json& v = member.value();
        float f = 0.0f;
        // The range is checked before the conversion, which would otherwise narrow silently:
        // 3000000000 is above 2147483647 and is rejected.
        if (kind == "int" && v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
            out[key] = v.get<int>();
        } else if (kind == "float" && FloatFromJson(v, f)) {
            out[key] = f;
        } else if (kind == "string" && v.is_string()) {
            out[key] = v.get<std::string>();
        } else {
            reason = "value of \"" + key + "\" has kind \"" + kind + "\" with content " + v.dump();
            return false;
        }
    }
    return true;
}

// Writes the whole store; on failure the values stay in memory and the old file stays on disk.
void Save() {
    Store& s = S();
    if (s.file.empty()) {
        if (!s.warnedNotOpen) Log::Error("Preferences: changed before Open; changes are kept in memory only");
        s.warnedNotOpen = true;
        return;
    }
    std::string error;
    if (s.keepDamagedCopy) {
        std::filesystem::path bad = s.file;
        // For prefs.json the copy is prefs.json.bad, and it replaces an earlier one.
        bad += ".bad";
        if (!CopyPreferenceText(s.file, bad, &error)) Log::Error("Preferences: cannot keep a copy of the damaged " +
                                                                 s.file.string() + " as " + bad.string() + ": " + error);
        else Log::Warning("Preferences: the damaged " + s.file.string() + " is kept as " + bad.string());
        // Cleared whether or not the copy worked: after the write below the file holds new
        // content, which must not be copied over the damaged original.
        s.keepDamagedCopy = false;
        // Drops any message from the copy so that it cannot mix with one from the write.
        error.clear();
    }
    if (!WritePreferenceText(s.file, Serialise(s.values), &error)) {
        Log::Error("Preferences: cannot write " + s.file.string() + ": " + error);
    }
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    const auto& values = S().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // The stored kind must match exactly: a key set as int 3 gives GetFloat its default, not 3.0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

// Every change is written at once, even when the value is the same: that also retries a write that failed.
template <class T>
void Set(const std::string& key, T value) {
    // The new value also replaces the kind, so SetFloat on a key that held an int makes it a
    // float.
    S().values[key] = std::move(value);
    Save();
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    Store& s = S();
    s.file = file;
    // Values from a previously opened file leave memory here, before the new file is read, so the
    // two never mix.
    s.values.clear();
    s.keepDamagedCopy = false;
    s.warnedNotOpen = false;

    std::string error;
    const std::optional<std::string> text = ReadPreferenceText(file, &error);
    if (!text) {
        // A file that was never written leaves `error` empty: the store starts empty with no log
        // line and nothing to set aside.
        if (!error.empty()) {
            Log::Error("Preferences: cannot read " + file.string() + ": " + error + "; starting empty");
            s.keepDamagedCopy = true;
        }
        return;
    }
    // Parsed into a separate map, so entries read before the damage was found never reach the
    // store.
    std::map<std::string, Value> loaded;
    std::string reason;
    if (!Parse(*text, loaded, reason)) {
        Log::Error("Preferences: " + file.string() + " is damaged (" + reason + "); starting empty");
        s.keepDamagedCopy = true;
        return;
    }
    s.values = std::move(loaded);
}

// Asking for the default also creates the data directory if needed, through PersistentDataPath.
std::filesystem::path Preferences::DefaultFile() { return Paths::PersistentDataPath() / "prefs.json"; }

const std::filesystem::path& Preferences::File() { return S().file; }

bool Preferences::HasKey(const std::string& key) { return S().values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an unknown key changes nothing and so causes no write.
    if (S().values.erase(key) > 0) Save();
}

void Preferences::DeleteAll() {
    S().values.clear();
    // Saves even if the store was already empty, leaving a file with an empty "values" object.
    Save();
}

// The explicit type argument picks the kind that is looked up, and in the setters below the kind
// that is stored.
int Preferences::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float Preferences::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void Preferences::SetInt(const std::string& key, int value) { Set<int>(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set<float>(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set<std::string>(key, value); }

}  // namespace varunel
