#pragma once
// What a field copier sees while Instantiate copies a tree: the map from each original object and component
// to its copy, so that references inside the copied tree point at the copies and references to anything
// outside it stay as they were.

#include <unordered_map>

#include "engine/core/Handle.h"

namespace varunel {

class CopyContext {
public:
    void Map(const Object& original, Object& copy) { copies_[&original] = &copy; }

    // The copy of the handle's target when the target lies inside the copied tree, else the same target.
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const {
        T* target = original.Get();
        if (target == nullptr) return {};
        auto it = copies_.find(target);
        return it == copies_.end() ? original : Handle<T>(static_cast<T*>(it->second));
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace varunel
