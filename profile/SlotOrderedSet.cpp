/*
 * Keeps elements in numbered places and leaves a gap on removal, so the others never shift. A
 * stack of gaps decides where the next element goes.
 */
#include "profile/SlotOrderedSet.h"

#include <algorithm>

namespace varunel {

bool SlotOrderedSet::Add(const std::string& value) {
    if (Contains(value)) return false;
    if (freed_.empty()) {
        places_.emplace_back(value);
    } else {
        // Example: with A, B, C, removing A then B frees places 0 and 1; D then takes 1 and E
        // takes 0, giving E, D, C.
        places_[freed_.back()] = value;
        freed_.pop_back();
    }
    ++count_;
    return true;
}

bool SlotOrderedSet::Remove(const std::string& value) {
    const auto found = std::find(places_.begin(), places_.end(), value);
    if (found == places_.end()) return false;
    found->reset();
    freed_.push_back(static_cast<std::size_t>(found - places_.begin()));
    if (--count_ == 0) Clear();
    return true;
}

void SlotOrderedSet::Clear() {
    places_.clear();
    freed_.clear();
    count_ = 0;
}

bool SlotOrderedSet::Contains(const std::string& value) const {
    return std::find(places_.begin(), places_.end(), value) != places_.end();
}

std::vector<std::string> SlotOrderedSet::Elements() const {
    std::vector<std::string> out;
    out.reserve(count_);
    for (const auto& place : places_)
        if (place) out.push_back(*place);
    return out;
}

}  // namespace varunel
