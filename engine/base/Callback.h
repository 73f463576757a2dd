#pragma once
// Multicast callbacks: the one way engine and game code announce things to any number of listeners.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace varunel {

// Identifies one subscription; pass it to `-=` to unsubscribe.
using CallbackId = std::uint64_t;

template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    // Adds a listener; listeners run in the order they were added.
    CallbackId operator+=(Function fn) {
        const CallbackId id = ++lastId_;
        entries_.push_back({id, std::move(fn)});
        return id;
    }

    // Removes a listener; safe while the callback is being invoked (also by the listener itself).
    void operator-=(CallbackId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    // Calls every listener present when the call began and still subscribed when its turn comes.
    // Listeners added during the call run from the next call on. An empty callback does nothing.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        std::vector<CallbackId> ids;
        ids.reserve(entries_.size());
        for (const Entry& e : entries_) ids.push_back(e.id);
        for (CallbackId id : ids) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries_.end()) continue;
            Function fn = it->fn;  // a copy: the listener may unsubscribe itself while running
            fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        CallbackId id;
        Function fn;
    };
    std::vector<Entry> entries_;
    CallbackId lastId_ = 0;
};

// The game-wide parameterless callback type and its one-argument relatives.
using VoidNullFunction = Callback<>;
using VoidBoolFunction = Callback<bool>;
using VoidStringFunction = Callback<const std::string&>;
using VoidByteFunction = Callback<const std::vector<std::uint8_t>&>;

}  // namespace varunel
