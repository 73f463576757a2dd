#pragma once
// A set of strings that remembers places: a new element goes after the existing ones, except that after
// removals it takes the place of the most recently removed element (freed places are reused last-removed
// first). Once the set is empty the order starts afresh. Character creation copies the ticked electives
// into the profile in this order.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varunel {

class SlotOrderedSet {
public:
    // False (and no change) when `value` is already there.
    bool Add(const std::string& value);
    // False when `value` is not there.
    bool Remove(const std::string& value);
    void Clear();

    bool Contains(const std::string& value) const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The elements in the set's order.
    std::vector<std::string> Elements() const;

private:
    std::vector<std::optional<std::string>> places_;  // empty entries are freed places
    std::vector<std::size_t> freed_;                  // freed places, the latest last
    std::size_t count_ = 0;
};

}  // namespace varunel
