/*
 * Keeps preference text in ordinary files: reading and writing go through AtomicFile, while
 * copying overwrites its target directly.
 */
#include "engine/io/PreferenceText.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"

namespace varunel {

std::optional<std::string> ReadPreferenceText(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // The leftover may be incomplete, so it is only reported; the next write truncates and reuses
    // it.
    if (std::filesystem::exists(AtomicTempPath(file), ec)) {
        Log::Warning("Preferences: ignoring " + AtomicTempPath(file).string() + " left by an interrupted write");
    }
    return ReadWholeFile(file, error);
}

bool WritePreferenceText(const std::filesystem::path& file, std::string_view text, std::string* error) {
    std::error_code ec;
    // The result is not checked here: if the folder is missing, the write below fails and supplies
    // the reason.
    std::filesystem::create_directories(file.parent_path(), ec);
    return WriteFileAtomically(file, text, error);
}

bool CopyPreferenceText(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec && error != nullptr) *error = ec.message();
    return !ec;
}

}  // namespace varunel
