#pragma once
// The key-value preference store: keys to int, float or string, kept as one file in the data directory.
// Every change is written at once and atomically (temporary file, flush, rename), so a crash leaves the old or
// the new content on disk, never a damaged file. Main thread only.

#include <filesystem>
#include <string>

namespace varunel {

class Preferences {
public:
    // Points the store at its file and reads it; called by the app at start-up (tests point it at a temp dir).
    // A damaged or unreadable file is logged and the store starts empty; the file is not touched until a write.
    static void Open(const std::filesystem::path& file);
    // Where the app keeps the store: "prefs.json" in Paths::PersistentDataPath().
    static std::filesystem::path DefaultFile();
    // The file the store is kept in; empty before Open.
    static const std::filesystem::path& File();

    // True for a key of any kind.
    static bool HasKey(const std::string& key);
    // Deleting writes the file like any other change.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // A missing key, or one stored with another kind (an int read as a float), reads as `defaultValue`.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Setting replaces the key's value and kind, then writes the file; a failed write is logged and the new
    // value still holds in memory.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
};

}  // namespace varunel
