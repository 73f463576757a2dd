#pragma once
// A small map that keeps its keys in the order they were added: the documents' member order is the order
// things are shown and checked in.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varunel::onlineconfig {

template <class V>
class OrderedDict {
public:
    using Item = std::pair<std::string, V>;

    // Adds `key` at the end, or replaces the value of a key already present (keeping its place).
    V& Set(std::string key, V value) {
        if (V* found = Find(key)) return *found = std::move(value);
        return items_.emplace_back(std::move(key), std::move(value)).second;
    }
    V* Find(std::string_view key) {
        for (Item& item : items_)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    const V* Find(std::string_view key) const { return const_cast<OrderedDict*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Item> items_;
};

}  // namespace varunel::onlineconfig
