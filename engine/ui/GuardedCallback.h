#pragma once
// The callback lists widgets announce through (`button.onClick += fn`): an engine/base Callback whose every
// listener runs inside its own guard, so one throwing handler is logged as an exception and the handlers
// after it, the widget and the frame all carry on.

#include <string>
#include <utility>

#include "engine/base/Callback.h"
#include "engine/base/Log.h"

namespace varunel {

template <class... Args>
class GuardedCallback {
public:
    using Function = typename Callback<Args...>::Function;

    // `where` names the list in log lines ("Button.onClick"); the widget adds its object's path when it fires.
    explicit GuardedCallback(std::string where = "widget callback") : where_(std::move(where)) {}
    GuardedCallback(const GuardedCallback&) = delete;
    GuardedCallback& operator=(const GuardedCallback&) = delete;

    // Listeners run in the order they were added, each while its subscription lives (engine/base/Callback.h).
    [[nodiscard]] Subscription operator+=(Function fn) {
        return list_ += [this, fn = std::move(fn)](Args... args) {
            Guarded(context_.empty() ? where_ : where_ + " on " + context_, [&] { fn(args...); });
        };
    }

    // `context` (usually the widget's object path) is added to the log line of a listener that throws.
    void InvokeFor(const std::string& context, Args... args) {
        const std::string saved = std::exchange(context_, context);
        list_.Invoke(args...);
        context_ = saved;
    }
    void Invoke(Args... args) { InvokeFor(std::string{}, args...); }

    bool Empty() const { return list_.Empty(); }
    std::size_t Count() const { return list_.Count(); }
    // Removes every listener ("replace the tap actions": Clear, then add the new one).
    void Clear() { list_.Clear(); }

private:
    Callback<Args...> list_;
    std::string where_;
    std::string context_;
};

}  // namespace varunel
