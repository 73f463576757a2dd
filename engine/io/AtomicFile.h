#pragma once
// Replacing a file so that a crash at any moment leaves either its old or its new content on disk:
// the bytes go to a temporary file in the same folder, are flushed to the device, then renamed over the target.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varunel {

// Writes `bytes` as the new content of `file`. On failure returns false, leaves the old file as it was and,
// when `error` is given, fills it with the reason (the failing step and the system's message).
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; nothing when it does not exist or cannot be read (`error` then says why; a missing file
// leaves `error` empty, so callers can tell "never written" from "unreadable").
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// The temporary file WriteFileAtomically uses for `file`; a leftover one is the trace of an interrupted write.
std::filesystem::path AtomicTempPath(const std::filesystem::path& file);

// Test hook: makes the next writes stop right after the temporary file is complete, as a crash before the
// rename would; such a write reports failure. Off by default.
void SimulateCrashBeforeRenameForTest(bool enabled);

}  // namespace varunel
