#pragma once
// Where the preference store keeps its text. Desktop: the file itself, replaced atomically (AtomicFile.h).
// Browser: the page's local storage, one entry per file path, which the browser writes at once and keeps
// across reloads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varunel {

// Nothing when never written (`error` left empty) or unreadable (`error` says why).
std::optional<std::string> ReadPreferenceText(const std::filesystem::path& file, std::string* error);
// False with `error` filled when the text could not be kept; what was there before stays.
bool WritePreferenceText(const std::filesystem::path& file, std::string_view text, std::string* error);
// Keeps a copy of what `from` holds as `to` (a damaged store set aside).
bool CopyPreferenceText(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);

}  // namespace varunel
