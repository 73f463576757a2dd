#pragma once
// Base of everything in the object tree (game objects and their components). It carries the life token
// that checked handles (`Handle<T>`, Handle.h) watch, so a reference that outlives its target reads empty
// instead of dangling.

#include <memory>

namespace varunel {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears `target` when it goes away.
struct LifeToken {
    Object* target = nullptr;
};
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

protected:
    Object();

private:
    template <class T>
    friend class Handle;
    friend class World;

    // Called by the world just before the object is freed, so handles read empty even from destructors.
    void Expire() { life_->target = nullptr; }

    std::shared_ptr<detail::LifeToken> life_;
};

}  // namespace varunel
