#include "engine/core/MainLoopQueue.h"

#include <deque>
#include <utility>

#include "engine/base/Log.h"

namespace varunel::MainLoopQueue {

namespace {

struct Item {
    const void* owner;
    std::function<void()> work;
};

std::deque<Item>& Items() {
    static std::deque<Item> items;
    return items;
}

// The batch RunPending is working through, so Cancel reaches it too.
std::deque<Item>*& Running() {
    static std::deque<Item>* running = nullptr;
    return running;
}

}  // namespace

void Post(const void* owner, std::function<void()> work) { Items().push_back({owner, std::move(work)}); }

void Cancel(const void* owner) {
    const auto ofOwner = [owner](const Item& item) { return item.owner == owner; };
    std::erase_if(Items(), ofOwner);
    if (Running() != nullptr) std::erase_if(*Running(), ofOwner);
}

void RunPending() {
    // The batch is taken whole, so work that posts more (a pump that posts itself again) runs once per call.
    std::deque<Item> batch;
    batch.swap(Items());
    Running() = &batch;
    while (!batch.empty()) {
        Item item = std::move(batch.front());
        batch.pop_front();
        Guarded("work queued on the main loop", item.work);
    }
    Running() = nullptr;
}

bool Empty() { return Items().empty(); }

}  // namespace varunel::MainLoopQueue
