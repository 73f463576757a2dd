#pragma once
// The names of an enumeration's values, as scene files and log lines spell them, listed once beside the
// enum. The values run from 0 without gaps, in the order of the list:
//
//     enum class TweenStyle { Once, Loop, PingPong };
//     template <>
//     struct EnumNames<TweenStyle> {
//         static constexpr const char* names[] = {"Once", "Loop", "PingPong"};
//     };
//     static_assert(kEnumCount<TweenStyle> == static_cast<int>(TweenStyle::PingPong) + 1);
//
// A named enum prints with ToString, parses with ParseEnum, and is a field kind of scene files
// (engine/scene/FieldKind.h) with no further code.

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace varunel {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names[0]; };

template <NamedEnum E>
inline constexpr int kEnumCount = static_cast<int>(std::size(EnumNames<E>::names));

// The value's name; "?" for a value outside the list.
template <NamedEnum E>
constexpr const char* ToString(E value) {
    const auto i = static_cast<long long>(value);
    return i >= 0 && i < kEnumCount<E> ? EnumNames<E>::names[i] : "?";
}

// The value whose name is exactly `name` (case counts); nothing for any other text.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (int i = 0; i < kEnumCount<E>; ++i) {
        if (name == EnumNames<E>::names[i]) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Every name in order, comma-separated, for messages that say what would have been accepted.
template <NamedEnum E>
std::string EnumNameList() {
    std::string list;
    for (int i = 0; i < kEnumCount<E>; ++i) list += (i == 0 ? "" : ", ") + std::string(EnumNames<E>::names[i]);
    return list;
}

}  // namespace varunel
