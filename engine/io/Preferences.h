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
    // The file the store is kept in; empty before Open.
    static const std::filesystem::path& File();

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
};

}  // namespace varunel
