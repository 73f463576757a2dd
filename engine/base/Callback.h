#pragma once
// Multicast callbacks: the one way engine and game code announce things to any number of listeners.
//
// Subscribing: `Subscription s = list += fn;` and keep `s` in the object whose state `fn` touches (a member of
// the panel, service or test). The listener runs while `s` lives and never after: destroying or resetting `s`
// unsubscribes, so a panel destroyed by a scene reload takes its listeners with it. A subscription outliving
// its list is harmless. There is no other way to subscribe; a discarded subscription unsubscribes at once,
// which the compiler flags.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varunel {

namespace detail {
// The part of a list a subscription needs: removing one listener, whatever the list's argument types.
class CallbackListCore {
public:
    virtual ~CallbackListCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// A listener's hold on its place in a callback list; move-only. Unsubscribes when destroyed or reset.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Takes the listener off its list now; safe while the list is being invoked, also from the listener itself.
    void Reset() {
        if (auto list = list_.lock()) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    // False once reset, moved from, or its list is gone.
    bool Active() const { return id_ != 0 && !list_.expired(); }

private:
    template <class... Args>
    friend class Callback;
    Subscription(std::weak_ptr<detail::CallbackListCore> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}

    std::weak_ptr<detail::CallbackListCore> list_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    // Moving a list moves its listeners; their subscriptions follow it.
    Callback(Callback&&) noexcept = default;
    Callback& operator=(Callback&&) noexcept = default;

    // Adds a listener; listeners run in the order they were added.
    [[nodiscard]] Subscription operator+=(Function fn) {
        if (!core_) core_ = std::make_shared<Core>();  // a moved-from list starts again empty
        const std::uint64_t id = ++core_->lastId;
        core_->entries.push_back({id, std::move(fn)});
        return Subscription(core_, id);
    }

    // Calls every listener present when the call began and still subscribed when its turn comes.
    // Listeners added during the call run from the next call on. An empty callback does nothing.
    void Invoke(Args... args) const {
        if (!core_ || core_->entries.empty()) return;
        const std::shared_ptr<Core> core = core_;  // the list may be destroyed by one of its listeners
        std::vector<std::uint64_t> ids;
        ids.reserve(core->entries.size());
        for (const Entry& e : core->entries) ids.push_back(e.id);
        for (std::uint64_t id : ids) {
            auto it = std::find_if(core->entries.begin(), core->entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == core->entries.end()) continue;
            Function fn = it->fn;  // a copy: the listener may unsubscribe itself while running
            fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return !core_ || core_->entries.empty(); }
    std::size_t Count() const { return core_ ? core_->entries.size() : 0; }
    // Drops every listener (their subscriptions then have nothing left to remove).
    void Clear() {
        if (core_) core_->entries.clear();
    }

private:
    struct Entry {
        std::uint64_t id;
        Function fn;
    };
    struct Core final : detail::CallbackListCore {
        void Remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        std::vector<Entry> entries;
        std::uint64_t lastId = 0;
    };
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

// The game-wide parameterless callback type and its one-argument relatives.
using VoidNullFunction = Callback<>;
using VoidBoolFunction = Callback<bool>;
using VoidStringFunction = Callback<const std::string&>;
using VoidByteFunction = Callback<const std::vector<std::uint8_t>&>;

}  // namespace varunel
