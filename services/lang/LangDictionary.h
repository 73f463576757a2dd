#pragma once
// The loaded language table: key to text, kept in table order (so tools and logs list it as authored) with
// a hash index for the lookups labels make.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varunel {

class LangDictionary {
public:
    // False (and nothing changes) when the key is already there; the loader reports that as a data error.
    bool Add(std::string key, std::string text) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(text));
        return true;
    }
    // Null when the key is absent; the pointer lives as long as the dictionary is not changed.
    const std::string* Find(const std::string& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(const std::string& key) const { return index_.contains(key); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Key and text pairs in the order they were added.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace varunel
