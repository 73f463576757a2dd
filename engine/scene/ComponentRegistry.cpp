/*
 * Keeps the registered component types in one map keyed by name and created on first use. Lookup
 * by name searches the map; lookup by C++ type walks its entries. Find returns a pointer into the
 * map: adding other names leaves it valid, registering the same name again changes what it points
 * to, and unregistering that name makes it dangle.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"

namespace varunel {
namespace {

struct Entry {
    ComponentType type;
    std::shared_ptr<void> fields;  // the Fields<T> the type's functions read from
};

std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void ComponentRegistry::Add(ComponentType type, std::shared_ptr<void> keepAlive) {
    auto& entries = Entries();
    if (auto it = entries.find(type.name); it != entries.end() && it->second.type.type != type.type) {
        Log::Error("ComponentRegistry: \"" + type.name + "\" was registered for another type; replacing it");
    }
    // Copied first because type is moved from before the key on the left is evaluated.
    std::string name = type.name;
    entries[name] = Entry{std::move(type), std::move(keepAlive)};
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second.type;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    // A type registered under two names is found under the one that sorts first.
    for (const auto& [name, entry] : Entries())
        if (entry.type.type == type) return &entry.type;
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(const Component& component) { return Find(std::type_index(typeid(component))); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries()) names.push_back(name);
    return names;
}

void ComponentRegistry::Unregister(std::string_view name) {
    auto& entries = Entries();
    if (auto it = entries.find(name); it != entries.end()) entries.erase(it);
}

std::string RegisteredTypeName(const std::type_info& type) {
    if (const ComponentType* entry = ComponentRegistry::Find(std::type_index(type))) return entry->name;
    int status = 0;
    // The result is allocated with malloc, so it is copied into name and then freed. On failure it
    // is null, which free accepts, and the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace varunel
