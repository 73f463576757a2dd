/*
 * Writes files by way of a temporary sibling and reads whole files back, describing failures as
 * text. A write runs in a fixed order: create, write, flush, close, rename, then flush the folder.
 * The target's name is touched only by the rename, so a failure in an earlier step cannot harm the
 * old content. System call failures remove the temporary file, while the simulated crash leaves it
 * behind as a real one would.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace varunel {
namespace {

bool simulateCrashBeforeRename = false;

// Returns false so that callers can report and return in one statement. The error number comes in
// as an argument because errno may have changed by then.
bool Fail(std::string* error, std::string_view step, const std::filesystem::path& path, int err) {
    if (error != nullptr) {
        *error = std::string(step) + " " + path.string() + ": " + std::strerror(err);
    }
    return false;
}

// Writes every byte, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // After a short write only the rest remains: 4 of 10 bytes written leaves 6 for the next
        // round.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; failure here is not reported because the content is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare name such as "prefs.json" has an empty parent path, which stands for the current
    // directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    // Appended rather than swapped for the extension: "prefs.json" gives "prefs.json.tmp".
    temp += ".tmp";
    return temp;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    const std::filesystem::path temp = AtomicTempPath(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create", temp, errno);
    if (!WriteAll(fd, bytes)) {
        // Saved first, because close and unlink can overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot write", temp, err);
    }
    // The data must reach the device before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot flush", temp, err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot close", temp, err);
    }
    if (simulateCrashBeforeRename) {
        if (error != nullptr) *error = "simulated crash before renaming " + temp.string();
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot rename over", file, err);
    }
    SyncFolder(file.parent_path());
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
    if (error != nullptr) error->clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error != nullptr) *error = file.string() + " is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open", file, errno);
        return std::nullopt;
    }
    std::ostringstream content;
    // For an empty file this sets the fail bit on `content`, not on `in`, so the result is an
    // empty string rather than nothing.
    content << in.rdbuf();
    if (in.bad()) {
        Fail(error, "cannot read", file, errno);
        return std::nullopt;
    }
    return std::move(content).str();
}

void SimulateCrashBeforeRenameForTest(bool enabled) { simulateCrashBeforeRename = enabled; }

}  // namespace varunel
