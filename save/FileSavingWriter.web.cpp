#include "engine/core/MainLoopQueue.h"
#include "save/FileSavingMethod.h"

namespace varunel {

// The browser build has no threads: the writer is work queued on the main loop, run between two frames, that
// writes the whole queue in order. Whoever must see a write done (a load or delete of that file, the wait for
// pending writes, the back-end going away) runs the queued writer at once instead of waiting for it.

FileSavingMethod::~FileSavingMethod() { WaitForPendingWrites(); }

void FileSavingMethod::StartWriter() {
    MainLoopQueue::Post(this, [this] { WriterLoop(); });
    ++writerStarts_;
}

void FileSavingMethod::WaitUntilWritten(const std::string& file) {
    if (HasPendingWrite(file)) WaitForPendingWrites();
}

void FileSavingMethod::WaitForPendingWrites() {
    if (!running_) return;
    MainLoopQueue::Cancel(this);
    WriterLoop();
}

}  // namespace varunel
