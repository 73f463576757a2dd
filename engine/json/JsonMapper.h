#pragma once
// Records to JSON objects and back, by public field name. A record lists its members once, in writing order,
// in a static Members() function; that table is the only declaration the mapper needs:
//
//     struct LevelSaveData {
//         int score = 0;
//         bool isPass = false;
//         int playCount = 0;
//         static constexpr auto Members() {
//             return std::tuple{JsonMember{"score", &LevelSaveData::score},
//                               JsonMember{"isPass", &LevelSaveData::isPass},
//                               JsonMember{"playCount", &LevelSaveData::playCount}};
//         }
//     };
//
// JsonReadOnly{"wenliType", &ActorMessage::wenliType} adds a derived member (a const member function or any
// callable taking the record): written with the others, ignored when read.
//
// Member types: bool, integers, float, double, std::string, enumerations (as their integer value),
// std::optional of any of them (null when empty), std::vector and std::array of any of them, std::map from
// string to any of them (a JSON object), nested records, and Json itself (kept as it is).
//
// Reading never fails half-way and never throws: a member that is missing, or holds the wrong kind of value
// (a string where an int is expected, a fraction or an out-of-range number for an integer, a number too large
// for a float), keeps the field's current value. An array element of the wrong kind becomes the element
// type's default value, so positions are kept.

#include <array>
#include <cmath>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonWriter.h"

namespace varunel {

// One stored field of a record: its JSON name and the field.
template <class Owner, class Field>
struct JsonMember {
    const char* name;
    Field Owner::*field;
};

// A derived member: written from `get(record)`, skipped when reading.
template <class Getter>
struct JsonReadOnly {
    const char* name;
    Getter get;
};

// Deduction guides, for compilers without class template argument deduction for aggregates.
template <class Owner, class Field>
JsonMember(const char*, Field Owner::*) -> JsonMember<Owner, Field>;
template <class Getter>
JsonReadOnly(const char*, Getter) -> JsonReadOnly<Getter>;

template <class T>
concept JsonRecord = std::is_class_v<T> && requires { T::Members(); };

namespace json_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class> inline constexpr bool kUnsupported = false;

template <class M> struct IsMember : std::false_type {};
template <class O, class F> struct IsMember<JsonMember<O, F>> : std::true_type {};

template <class T>
concept PlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// A float stored as the double of its shortest text, so 0.1f is written "0.1" rather than
// "0.10000000149011612"; the double still reads back to the same float.
inline double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = 0;
    std::from_chars(text, written.ptr, result);
    return result;
}

template <PlainInteger T>
bool ReadInteger(const Json& j, T& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        } else {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_float()) {
        // Whole numbers written as doubles ("3.0") are accepted; fractions are the wrong kind.
        const double v = j.get<double>();
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double highExclusive = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!(v >= low && v < highExclusive) || std::trunc(v) != v) return false;
        out = static_cast<T>(v);
        return true;
    }
    return false;
}

}  // namespace json_detail

class JsonMapper {
public:
    // The value as a Json tree.
    template <class T>
    static Json ToJson(const T& value);
    // The value's compact text, written straight from the fields; equal to WriteJson(ToJson(value)).
    // Throws JsonWriteError for non-finite numbers and strings that are not UTF-8.
    template <class T>
    static std::string ToText(const T& value);
    template <class T>
    static void AppendText(const T& value, std::string& out);

    // Reads `j` into `out`, field by field. Returns false, leaving `out` unchanged, when `j` as a whole is of
    // the wrong kind (for a record: not an object); members of the wrong kind inside keep their values.
    template <class T>
    static bool Read(const Json& j, T& out);
    // A T built from default values and then `text`; nothing when the text is not JSON or of the wrong kind.
    template <class T>
    static std::optional<T> FromText(std::string_view text, std::string* error = nullptr);
};

// ---- writing a tree ----

template <class T>
Json JsonMapper::ToJson(const T& value) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (PlainInteger<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatAsDouble(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Json(std::string(std::string_view(value)));
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJson(element));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[key] = ToJson(element);
        return object;
    } else if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        std::apply(
            [&](const auto&... members) {
                auto one = [&](const auto& m) {
                    if constexpr (IsMember<std::decay_t<decltype(m)>>::value)
                        object[m.name] = ToJson(value.*(m.field));
                    else
                        object[m.name] = ToJson(std::invoke(m.get, value));
                };
                (one(members), ...);
            },
            T::Members());
        return object;
    } else {
        static_assert(kUnsupported<T>, "JsonMapper: unsupported type; give records a static Members() table");
    }
}

// ---- writing text ----

template <class T>
std::string JsonMapper::ToText(const T& value) {
    std::string out;
    AppendText(value, out);
    return out;
}

template <class T>
void JsonMapper::AppendText(const T& value, std::string& out) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, Json>) {
        AppendJson(value, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        AppendText(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (PlainInteger<T>) {
        if constexpr (std::is_signed_v<T>)
            AppendJsonNumber(static_cast<std::int64_t>(value), out);
        else
            AppendJsonNumber(static_cast<std::uint64_t>(value), out);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendJsonNumber(FloatAsDouble(value), out);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendJsonNumber(static_cast<double>(value), out);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        AppendJsonString(std::string_view(value), out);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            AppendText(*value, out);
        else
            out += "null";
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            AppendText(element, out);
        }
        out += ']';
    } else if constexpr (IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) out += ',';
            first = false;
            AppendJsonString(key, out);
            out += ':';
            AppendText(element, out);
        }
        out += '}';
    } else if constexpr (JsonRecord<T>) {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... members) {
                auto one = [&](const auto& m) {
                    if (!first) out += ',';
                    first = false;
                    AppendJsonString(m.name, out);
                    out += ':';
                    if constexpr (IsMember<std::decay_t<decltype(m)>>::value)
                        AppendText(value.*(m.field), out);
                    else
                        AppendText(std::invoke(m.get, value), out);
                };
                (one(members), ...);
            },
            T::Members());
        out += '}';
    } else {
        static_assert(kUnsupported<T>, "JsonMapper: unsupported type; give records a static Members() table");
    }
}

// ---- reading ----

template <class T>
bool JsonMapper::Read(const Json& j, T& out) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (PlainInteger<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        const double v = j.get<double>();
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type element = out.value_or(typename T::value_type{});
        if (!Read(j, element)) return false;
        out = std::move(element);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T result;
        result.reserve(j.size());
        for (const Json& item : j) {
            typename T::value_type element{};
            Read(item, element);
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStdArray<T>::value) {
        // Elements beyond the array's length are ignored; missing ones keep their values.
        if (!j.is_array()) return false;
        T result = out;
        for (std::size_t i = 0; i < result.size() && i < j.size(); ++i) {
            result[i] = typename T::value_type{};
            Read(j[i], result[i]);
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return false;
        T result;
        for (const auto& [key, item] : j.items()) {
            typename T::mapped_type element{};
            Read(item, element);
            result[key] = std::move(element);
        }
        out = std::move(result);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!j.is_object()) return false;
        std::apply(
            [&](const auto&... members) {
                auto one = [&](const auto& m) {
                    if constexpr (IsMember<std::decay_t<decltype(m)>>::value) {
                        const auto it = j.find(m.name);
                        if (it != j.end()) Read(*it, out.*(m.field));
                    }
                };
                (one(members), ...);
            },
            T::Members());
        return true;
    } else {
        static_assert(kUnsupported<T>, "JsonMapper: unsupported type; give records a static Members() table");
    }
}

template <class T>
std::optional<T> JsonMapper::FromText(std::string_view text, std::string* error) {
    std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed) return std::nullopt;
    T value{};
    if (!Read(*parsed, value)) {
        if (error) *error = "the text holds a JSON value of the wrong kind";
        return std::nullopt;
    }
    return value;
}

}  // namespace varunel
