#pragma once
// The list of fields a scene file may set on a component or a record, each bound to a member (or to a
// getter/setter pair) of a supported kind (FieldKind.h). Built once at registration:
//
//     ComponentRegistry::Register<MyPanel>("MyPanel").Field("speed", &MyPanel::speed).Field("target", &MyPanel::target);
//
// A record (a plain struct used as a field value) lists its fields in a free function next to it:
//
//     struct SoundInfo { AssetPath clip; float volume = 1; bool loop = false; };
//     inline void Describe(Fields<SoundInfo>& f) { f.Field("clip", &SoundInfo::clip).Field("volume", &SoundInfo::volume).Field("loop", &SoundInfo::loop); }
//
// Fields a file leaves out keep the values the constructor gave them. Fields are applied in the file's
// order; property setters run after every reference of the file is bound.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/FieldKind.h"

namespace varunel {

template <class T>
class Fields {
public:
    // Binds a data member; `member` may belong to a base class of T.
    template <class Owner, class V>
    Fields& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "Field: the member must belong to the registered type or a base");
        CheckSupported<V>();
        Add(std::move(name),
            [member](const Json& j, T& target, ReadContext& ctx) { FieldKind<V>::Read(j, target.*member, ctx); },
            [member](const T& original, T& copy, CopyContext& ctx) {
                FieldKind<V>::Copy(original.*member, copy.*member, ctx);
            });
        return *this;
    }

    // Binds a value kept behind accessors: `get(const T&)` returns it, `set(T&, V)` stores it (member function
    // pointers or callables). The setter runs once the file's references are bound.
    template <class Getter, class Setter>
    Fields& Property(std::string name, Getter get, Setter set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(std::is_invocable_v<Setter, T&, V>, "Property: the setter must accept the getter's value type");
        CheckSupported<V>();
        Add(std::move(name),
            [get, set](const Json& j, T& target, ReadContext& ctx) {
                auto value = std::make_shared<V>(std::invoke(get, std::as_const(target)));
                FieldKind<V>::Read(j, *value, ctx);
                ctx.AfterReferences([&target, value, set] { std::invoke(set, target, std::move(*value)); });
            },
            [get, set](const T& original, T& copy, CopyContext& ctx) {
                V value{};
                FieldKind<V>::Copy(std::invoke(get, original), value, ctx);
                std::invoke(set, copy, std::move(value));
            });
        return *this;
    }

    // Reads every member of `object` onto `target` ("type" is skipped for components). An unknown name stops
    // the load and lists the known ones.
    void Read(const Json& object, T& target, ReadContext& ctx, bool skipType = false) const {
        if (!object.is_object()) detail::Expected(ctx, "an object {...}", object);
        for (const auto& [key, value] : object.items()) {
            if (skipType && key == "type") continue;
            ReadContext::FieldScope scope(ctx, key);
            const Binding* binding = Find(key);
            if (binding == nullptr) ctx.Fail("unknown field (known: " + KnownNames() + ")");
            binding->read(value, target, ctx);
        }
    }

    // Copies every bound field from `original` to `copy`, remapping references into the copied tree.
    void Copy(const T& original, T& copy, CopyContext& ctx) const {
        for (const Binding& b : bindings_) b.copy(original, copy, ctx);
    }

    bool empty() const { return bindings_.empty(); }

private:
    struct Binding {
        std::string name;
        std::function<void(const Json&, T&, ReadContext&)> read;
        std::function<void(const T&, T&, CopyContext&)> copy;
    };

    template <class V>
    static constexpr void CheckSupported() {
        static_assert(FieldKind<V>::supported,
                      "This field type cannot be read from a scene file: use bool, a number, std::string, Color, "
                      "Vector2, Vector3, AssetPath, Handle<GameObject>, Handle<SomeComponent>, std::vector of "
                      "those, or a record type with a Describe(Fields<Record>&) function");
    }

    void Add(std::string name, decltype(Binding::read) read, decltype(Binding::copy) copy) {
        if (Find(name) != nullptr) {
            Log::Error("Fields: field \"" + name + "\" is bound twice; the second binding is ignored");
            return;
        }
        bindings_.push_back({std::move(name), std::move(read), std::move(copy)});
    }

    const Binding* Find(const std::string& name) const {
        for (const Binding& b : bindings_)
            if (b.name == name) return &b;
        return nullptr;
    }

    std::string KnownNames() const {
        std::string names;
        for (const Binding& b : bindings_) names += (names.empty() ? "" : ", ") + b.name;
        return names.empty() ? "none" : names;
    }

    std::vector<Binding> bindings_;
};

namespace detail {
template <class R>
concept DescribedRecord = requires(Fields<R>& fields) { Describe(fields); };

// A record's fields, described once on first use.
template <class R>
const Fields<R>& RecordFields() {
    static const Fields<R> fields = [] {
        Fields<R> f;
        Describe(f);
        return f;
    }();
    return fields;
}
}  // namespace detail

// Copies a record's bound fields, as its copy constructor may, so the list of what a copy carries is the
// record's field list and is written once. References are copied as they are.
template <class R>
    requires detail::DescribedRecord<R>
void CopyRecordFields(const R& original, R& copy) {
    CopyContext unmapped;
    detail::RecordFields<R>().Copy(original, copy, unmapped);
}

// A record is read from a JSON object, field by field; members the file leaves out keep their values.
template <class R>
    requires detail::DescribedRecord<R>
struct FieldKind<R> {
    static constexpr bool supported = true;
    static void Read(const Json& j, R& out, ReadContext& ctx) {
        detail::RecordFields<R>().Read(j, out, ctx);
    }
    static void Copy(const R& original, R& copy, CopyContext& ctx) { detail::RecordFields<R>().Copy(original, copy, ctx); }
};

}  // namespace varunel
