#include <system_error>

#include "engine/base/Log.h"
#include "save/FileSavingMethod.h"

namespace varunel {

// The writer is a thread started on demand that ends as soon as the queue is empty.

FileSavingMethod::~FileSavingMethod() {
    WaitForPendingWrites();
    if (saveThread_.joinable()) saveThread_.join();
}

void FileSavingMethod::StartWriter() {
    // running_ was clear, so the previous writer has passed its last use of this object.
    if (saveThread_.joinable()) saveThread_.join();
    try {
        saveThread_ = std::thread([this] { WriterLoop(); });
        ++writerStarts_;
    } catch (const std::system_error& e) {
        Log::Error(std::string("FileSavingMethod: no writer thread (") + e.what() + "); writing on this thread");
        WriterLoop();
    }
}

void FileSavingMethod::WaitUntilWritten(const std::string& file) {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return !HasPendingWrite(file); });
}

void FileSavingMethod::WaitForPendingWrites() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return !running_; });
}

}  // namespace varunel
