#pragma once
// A checked reference to an object or component: it reads empty (null) once its target has been destroyed
// at the end of a frame. Tweens, tasks and game code keep these instead of raw pointers whenever the
// reference may outlive the target.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace varunel {

template <class T>
class Handle {
    static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs T to be a GameObject or a Component type");

public:
    Handle() = default;
    // Implicit so that `Handle<Image> h = image;` reads naturally; a null pointer gives an empty handle.
    Handle(T* target) : life_(target != nullptr ? static_cast<const Object*>(target)->life_ : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : life_(other.life_) {}

    // Null once the target is gone; check before every use, never cache the raw pointer across frames.
    T* Get() const { return life_ != nullptr && life_->target != nullptr ? static_cast<T*>(life_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for a handle that never had a target, or whose target is gone.
    bool Empty() const { return Get() == nullptr; }
    void Reset() { life_.reset(); }

    // Two handles are equal when they watch the same target (two empty handles are equal).
    template <class U>
    bool operator==(const Handle<U>& other) const {
        const bool alive = Get() != nullptr, otherAlive = other.Get() != nullptr;
        return alive == otherAlive && (!alive || life_ == other.life_);
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Handle;

    std::shared_ptr<detail::LifeToken> life_;
};

}  // namespace varunel
