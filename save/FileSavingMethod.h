#pragma once
// The file back-end: one file per name in the folder persistent data directory + "/File/", the text exactly
// (UTF-8, no byte-order mark, no extension, no trailing newline). Saving only queues; a writer thread, started
// on demand and ending as soon as the queue is empty, writes the items in order. Each write goes to a
// temporary file in the same folder, is flushed to the device and renamed over the target, so a crash at any
// moment leaves the old or the new copy, never a torn one.
//
// The main thread calls every operation; the writer thread only runs the queue. One lock guards the queue,
// the running mark and the item being written; disk work happens outside it. A failed write is logged (from the
// writer thread, so log listeners must be thread-safe) and dropped; the writer carries on with the queue.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "save/ISave.h"

namespace varunel {

struct SaveValuePara {
    std::string file;
    std::string value;
};

class FileSavingMethod final : public ISave {
public:
    // The folder under Paths::PersistentDataPath(); tests pass their own.
    FileSavingMethod();
    explicit FileSavingMethod(std::filesystem::path folder);
    // Waits for the queued writes, so nothing handed over is lost when the back-end is replaced.
    ~FileSavingMethod() override;
    FileSavingMethod(const FileSavingMethod&) = delete;
    FileSavingMethod& operator=(const FileSavingMethod&) = delete;

    // Queues the write and returns at once; starts the writer when none runs. A name that is not a plain file
    // name (empty, ".", "..", or holding "/") is refused with an error line.
    void Save(std::string file, std::string value) override;
    // Reads on the calling thread; a missing file is created empty and gives "". A byte-order mark is skipped.
    // A queued or running write of the same name is waited for first. Read errors are thrown.
    std::string Load(const std::string& file) override;
    // Deletes on the calling thread (read-only files too). Queued writes of the name are dropped and one being
    // written is waited for, so the file does not come back. A missing file logs its path + "文件不存在".
    void Delete(const std::string& file) override;
    void WaitForPendingWrites() override;

    const std::filesystem::path& FilePath() const { return filePath_; }
    // Writer threads started so far, and whether one runs now; for tests and benchmarks.
    std::size_t WriterStarts() const { return writerStarts_; }
    bool WriterRunning() const;

private:
    // ---- the writer (FileSavingWriter.cpp: a thread; .web.cpp: work queued on the main loop)
    void StartWriter();                              // running_ was just set
    void WaitUntilWritten(const std::string& file);  // no queued or running write of `file` is left after it
    void WriterLoop();
    void Write(const SaveValuePara& item);
    bool EnsureFolder();
    bool HasPendingWrite(const std::string& file) const;  // lock held

    std::filesystem::path filePath_;
    mutable std::mutex lock_;
    std::condition_variable changed_;  // an item was written or the writer stopped
    std::deque<SaveValuePara> queue_;
    std::string inFlight_;             // name being written, empty when none
    bool running_ = false;             // a writer owns the queue; set and cleared under the lock
    std::thread saveThread_;           // the last writer started; touched by the main thread only
    std::atomic<std::size_t> writerStarts_{0};
};

}  // namespace varunel
