#pragma once
// How each kind of field value is read from a scene file and copied by Instantiate. A field of type V can be
// bound when FieldKind<V> is supported:
//   bool; integers (range-checked); float, double (finite);
//   std::string;
//   an enum with a name table (engine/base/EnumNames.h): one of its names, "OutQuad";
//   Color: "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with channels in 0..1;
//   Vector2: [x, y]; Vector3: [x, y, z], or [x, y] keeping z as it was (so a scale keeps z = 1);
//   AssetPath: a path under the assets root that must exist ("" for none);
//   Handle<GameObject>, Handle<C> for a component type C: a path such as "Canvas/Title/StartButton",
//     bound after the whole tree is built (null for none; C is the first such component on the object);
//   std::vector<V> of any of these: a JSON array;
//   records: any type R with a `void Describe(Fields<R>&)` found by argument-dependent lookup (Fields.h).
// A reader either fills the value or stops the load through ReadContext::Fail.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/json/Json.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/CopyContext.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneJson.h"

namespace varunel {

// Not bindable unless specialised below (or in Fields.h for records).
template <class V, class Enable = void>
struct FieldKind {
    static constexpr bool supported = false;
};

// The name a component type is registered under, for messages; the C++ name when it is not registered.
std::string RegisteredTypeName(const std::type_info& type);

namespace detail {
[[noreturn]] inline void Expected(ReadContext& ctx, const char* what, const Json& got) {
    ctx.Fail(std::string("expected ") + what + ", got " + DescribeJsonValue(got));
}
// Parses "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, Color& out);
}  // namespace detail

// Values that copy by assignment.
template <class V>
struct PlainFieldKind {
    static constexpr bool supported = true;
    static void Copy(const V& original, V& copy, CopyContext&) { copy = original; }
};

template <>
struct FieldKind<bool> : PlainFieldKind<bool> {
    static void Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) detail::Expected(ctx, "true or false", j);
        out = j.get<bool>();
    }
};

template <class I>
struct FieldKind<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> : PlainFieldKind<I> {
    static void Read(const Json& j, I& out, ReadContext& ctx) {
        if (!j.is_number_integer()) detail::Expected(ctx, "a whole number", j);
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                              : std::in_range<I>(j.get<std::int64_t>());
        if (!fits) {
            ctx.Fail("number " + DescribeJsonValue(j) + " is out of range (" +
                     std::to_string(std::numeric_limits<I>::min()) + " to " +
                     std::to_string(std::numeric_limits<I>::max()) + ")");
        }
        out = j.is_number_unsigned() ? static_cast<I>(j.get<std::uint64_t>()) : static_cast<I>(j.get<std::int64_t>());
    }
};

template <class F>
struct FieldKind<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainFieldKind<F> {
    static void Read(const Json& j, F& out, ReadContext& ctx) {
        if (!j.is_number()) detail::Expected(ctx, "a number", j);
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
            ctx.Fail("number " + DescribeJsonValue(j) + " is out of range");
        }
        out = static_cast<F>(d);
    }
};

template <>
struct FieldKind<std::string> : PlainFieldKind<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) detail::Expected(ctx, "a string", j);
        out = j.get<std::string>();
    }
};

template <class E>
    requires NamedEnum<E>
struct FieldKind<E> : PlainFieldKind<E> {
    static void Read(const Json& j, E& out, ReadContext& ctx) {
        if (!j.is_string()) detail::Expected(ctx, "a name", j);
        const std::string name = j.get<std::string>();
        const std::optional<E> value = ParseEnum<E>(name);
        if (!value) ctx.Fail("unknown name \"" + name + "\" (known: " + EnumNameList<E>() + ")");
        out = *value;
    }
};

template <>
struct FieldKind<Color> : PlainFieldKind<Color> {
    static void Read(const Json& j, Color& out, ReadContext& ctx);
};

template <>
struct FieldKind<Vector2> : PlainFieldKind<Vector2> {
    static void Read(const Json& j, Vector2& out, ReadContext& ctx);
};

template <>
struct FieldKind<Vector3> : PlainFieldKind<Vector3> {
    static void Read(const Json& j, Vector3& out, ReadContext& ctx);
};

template <>
struct FieldKind<AssetPath> : PlainFieldKind<AssetPath> {
    static void Read(const Json& j, AssetPath& out, ReadContext& ctx);
};

template <class T>
struct FieldKind<Handle<T>> {
    static constexpr bool supported = true;
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "A reference field is Handle<GameObject> or Handle<C> for a component type C");

    static void Read(const Json& j, Handle<T>& out, ReadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_string()) detail::Expected(ctx, "an object path or null", j);
        std::string path = j.get<std::string>();
        if (path.empty()) ctx.Fail("empty object path (write null for no reference)");
        ctx.AddReference(std::move(path), [&out](GameObject& target) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = &target;
            } else {
                T* component = target.GetComponent<T>();
                if (component == nullptr) {
                    return "has no " + RegisteredTypeName(typeid(T)) + " component";
                }
                out = component;
            }
            return {};
        });
    }
    static void Copy(const Handle<T>& original, Handle<T>& copy, CopyContext& ctx) { copy = ctx.Remap(original); }
};

template <class V>
struct FieldKind<std::vector<V>> {
    static constexpr bool supported = FieldKind<V>::supported;

    static void Read(const Json& j, std::vector<V>& out, ReadContext& ctx) {
        if (!j.is_array()) detail::Expected(ctx, "a list [...]", j);
        // Sized first and never resized afterwards: queued references point at the elements.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            FieldKind<V>::Read(j[i], out[i], ctx);
        }
    }
    static void Copy(const std::vector<V>& original, std::vector<V>& copy, CopyContext& ctx) {
        copy.clear();
        copy.resize(original.size());
        for (std::size_t i = 0; i < original.size(); ++i) FieldKind<V>::Copy(original[i], copy[i], ctx);
    }
};

// Rejects raw pointers with a message naming the fix, rather than "not supported".
template <class P>
struct FieldKind<P*> {
    static constexpr bool supported = false;
    static_assert(sizeof(P) == 0, "A reference field must be a Handle<T>: a raw pointer would dangle after Destroy");
};

}  // namespace varunel
