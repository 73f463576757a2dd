#pragma once
// The component types a scene file can name: each with its factory and its field list (Fields.h).
// Register at start-up, before the first load, from a plain function (not a static initialiser, which a
// static library may drop):
//
//     ComponentRegistry::Register<MyPanel>("MyPanel").Field("speed", &MyPanel::speed);
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

namespace varunel {

// One registered type, with its C++ type erased.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    // Adds a fresh component of this type to `object` (constructor defaults).
    std::function<Component&(GameObject&)> create;
    // Applies a component entry ({"type": ..., fields...}) to a component of this type.
    std::function<void(const Json&, Component&, ReadContext&)> read;
    // Copies the bound fields between two components of this type.
    std::function<void(const Component&, Component&, CopyContext&)> copy;
};

class ComponentRegistry {
public:
    // Registers T under `name` and returns its field list to bind fields on. Registering a name again
    // replaces the earlier entry (a different C++ type under a taken name is logged as an error).
    template <class T>
    static Fields<T>& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "Register<T>: T must be a Component");
        static_assert(std::is_default_constructible_v<T>, "Register<T>: a scene builds T with its default constructor");
        auto fields = std::make_shared<Fields<T>>();
        ComponentType entry;
        entry.name = name;
        entry.type = typeid(T);
        entry.create = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        entry.read = [fields](const Json& j, Component& c, ReadContext& ctx) {
            fields->Read(j, static_cast<T&>(c), ctx, /*skipType=*/true);
        };
        entry.copy = [fields](const Component& original, Component& copy, CopyContext& ctx) {
            fields->Copy(static_cast<const T&>(original), static_cast<T&>(copy), ctx);
        };
        Add(std::move(entry), fields);
        return *fields;
    }

    // Null when no type of that name is registered.
    static const ComponentType* Find(std::string_view name);
    // The entry of the exact C++ type of `component` (not of a base); null when unregistered.
    static const ComponentType* Find(const Component& component);
    static const ComponentType* Find(std::type_index type);
    // Every registered name, sorted, for messages and tools.
    static std::vector<std::string> Names();
    // Forgets a type; tests use it to leave the registry as they found it.
    static void Unregister(std::string_view name);

private:
    static void Add(ComponentType entry, std::shared_ptr<void> keepAlive);
};

}  // namespace varunel
