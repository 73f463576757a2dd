/*
 * Writes texts through a queue served by one writer, and loads or deletes files on the calling
 * thread. Save appends under lock_ and starts a writer if running_ is clear; WriterLoop takes
 * items from the front, marks the current name in inFlight_ and unlocks while Write works on the
 * disk. Load and Delete wait on that shared state until their own file has no write left, so they
 * act after earlier saves of it.
 */
#include "save/FileSavingMethod.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"

namespace varunel {
namespace {

// Names come from code and from the index file; one that could leave the folder is refused.
bool IsPlainName(const std::string& name) {
    // A slash would allow paths such as "../x", and a zero byte would end the path early in the
    // system call.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

FileSavingMethod::FileSavingMethod() : FileSavingMethod(Paths::PersistentDataPath() / "File") {}

FileSavingMethod::FileSavingMethod(std::filesystem::path folder) : filePath_(std::move(folder)) {}

bool FileSavingMethod::EnsureFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory(filePath_, ec)) return true;
    std::filesystem::create_directories(filePath_, ec);
    if (ec) {
        Log::Error("FileSavingMethod: cannot create the save folder " + filePath_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

void FileSavingMethod::Save(std::string file, std::string value) {
    EnsureFolder();
    if (!IsPlainName(file)) {
        Log::Error("FileSavingMethod: \"" + file + "\" is not a file name; not saved");
        return;
    }
    bool startWriter = false;
    {
        std::lock_guard guard(lock_);
        queue_.push_back({std::move(file), std::move(value)});
        // Same locked section as the push: a writer still running will see the item, and one that
        // found the queue empty has already cleared running_, so this call starts another. No item
        // is left without a writer.
        if (!running_) running_ = startWriter = true;
    }
    // Called unlocked, because StartWriter may run WriterLoop on this thread, and that takes lock_
    // itself.
    if (startWriter) StartWriter();
}

void FileSavingMethod::WriterLoop() {
    EnsureFolder();
    std::unique_lock guard(lock_);
    for (;;) {
        if (queue_.empty()) {
            running_ = false;
            changed_.notify_all();
            return;  // nothing of this object is touched after the lock is released
        }
        SaveValuePara item = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so HasPendingWrite finds the name in the queue or
        // here, with no gap between.
        inFlight_ = item.file;
        guard.unlock();
        Write(item);
        guard.lock();
        // Cleared after a failed write too, so a waiting Load or Delete is released either way.
        inFlight_.clear();
        changed_.notify_all();
    }
}

void FileSavingMethod::Write(const SaveValuePara& item) {
    // A failed write is logged and dropped: the save manager's next write of the file goes to the next copy,
    // and the copies already on disk stay readable.
    try {
        std::string error;
        if (!EnsureFolder() || !WriteFileAtomically(filePath_ / item.file, item.value, &error))
            Log::Error("FileSavingMethod: " + item.file + " was not saved: " + error);
    } catch (const std::exception& e) {
        Log::Error("FileSavingMethod: " + item.file + " was not saved: " + e.what());
    } catch (...) {
        Log::Error("FileSavingMethod: " + item.file + " was not saved: unknown failure");
    }
}

bool FileSavingMethod::HasPendingWrite(const std::string& file) const {
    return inFlight_ == file ||
           std::any_of(queue_.begin(), queue_.end(), [&](const SaveValuePara& p) { return p.file == file; });
}

std::string FileSavingMethod::Load(const std::string& file) {
    EnsureFolder();
    if (!IsPlainName(file)) {
        Log::Error("FileSavingMethod: \"" + file + "\" is not a file name; read as empty");
        return {};
    }
    WaitUntilWritten(file);
    const std::filesystem::path path = filePath_ / file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::ofstream created(path, std::ios::binary);  // an empty file needs no care against tearing
        if (!created) Log::Error("FileSavingMethod: cannot create " + path.string());
        return {};
    }
    std::string error;
    std::optional<std::string> text = ReadWholeFile(path, &error);
    // Thrown, not returned as empty, so the caller can tell an unreadable file from a blank one.
    if (!text) throw std::runtime_error("FileSavingMethod: cannot read " + path.string() + ": " + error);
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return std::move(*text);
}

void FileSavingMethod::Delete(const std::string& file) {
    EnsureFolder();
    const std::filesystem::path path = filePath_ / file;
    if (!IsPlainName(file)) {
        Log::Info(path.string() + "文件不存在");
        return;
    }
    {
        std::lock_guard guard(lock_);
        // Dropped before the wait, so at most a write already under way has to finish.
        std::erase_if(queue_, [&](const SaveValuePara& p) { return p.file == file; });
    }
    WaitUntilWritten(file);  // the write of it under way, if any
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Info(path.string() + "文件不存在");
        return;
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    // remove also returns false, with ec clear, when the file is already gone; only a real failure
    // is logged.
    if (!std::filesystem::remove(path, ec) && ec)
        Log::Error("FileSavingMethod: cannot delete " + path.string() + ": " + ec.message());
}

bool FileSavingMethod::WriterRunning() const {
    std::lock_guard guard(lock_);
    return running_;
}

}  // namespace varunel
