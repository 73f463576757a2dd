#pragma once
// Work handed to the main thread and run between two frames by the loop that drives the app. The browser
// build has no threads (a page gets them only with cross-origin isolation), so the work other builds give a
// worker thread (the save writer, the asset loader, the thread dispatcher's worker, the local ad network's
// deliveries) is posted here instead. Main thread only.

#include <functional>

namespace varunel::MainLoopQueue {

// `work` runs once, after the frame in progress, in posting order; `owner` names it for Cancel.
void Post(const void* owner, std::function<void()> work);
// Drops the work of `owner` that has not run yet (an owner calls it before it goes).
void Cancel(const void* owner);
// Runs the work posted before this call; work posted while it runs waits for the next call. An exception is
// logged and the rest still runs.
void RunPending();
// True when nothing waits.
bool Empty();

}  // namespace varunel::MainLoopQueue
