#pragma once
// Conversion between C++ values and JSON for the record serializer and the save
// file store. Supported: bool, integers, enums (as integers), float/double,
// std::string, std::vector / std::array of supported types, std::map with text
// keys, and records (RecordField.h). Another type joins by specialising
// JsonCodec<T> with the same two static functions.
//
// Reading never throws and never half-fills: Read either stores a complete value
// or leaves `out` as it was and explains why in context.error. Containers are all
// or nothing, because parallel arrays (ids beside levels) must not shift.
// Records are the exception: a wrong member is skipped with a warning and the
// rest loads.

#include "engine/persistence/RecordField.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

struct JsonReadContext {
  std::string path;                   // member path of the value being read, e.g. "stats.mastery[2]"
  std::string error;                  // why the last failed Read failed
  std::vector<std::string> warnings;  // members skipped inside records
};

template <class T>
struct JsonCodec;  // specialised below for every supported type

template <class T>
concept JsonCodable = requires(const T& value, T& out, OrderedJson& json, const OrderedJson& in,
                               JsonReadContext& context) {
  JsonCodec<T>::Write(value, json);
  { JsonCodec<T>::Read(in, out, context) } -> std::same_as<bool>;
};

namespace detail {

inline bool Mismatch(JsonReadContext& context, const char* expected, const OrderedJson& found) {
  context.error = std::string("expected ") + expected + ", found " + found.type_name();
  return false;
}

// The double nearest to the shortest decimal text of the float, so the file reads
// "0.1" rather than "0.10000000149011612" and still converts back to the same float.
inline double FloatToJsonNumber(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0.0;
  if (ec == std::errc() && std::from_chars(buffer, end, shortest).ec == std::errc() &&
      static_cast<float>(shortest) == value) {
    return shortest;
  }
  return static_cast<double>(value);
}

// Appends to the context path for the lifetime of the scope.
class PathScope {
 public:
  PathScope(JsonReadContext& context, std::string_view member) : context_(context), size_(context.path.size()) {
    if (!context_.path.empty()) context_.path += '.';
    context_.path += member;
  }
  PathScope(JsonReadContext& context, std::size_t index) : context_(context), size_(context.path.size()) {
    context_.path.append("[").append(std::to_string(index)).append("]");
  }
  ~PathScope() { context_.path.resize(size_); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  JsonReadContext& context_;
  std::size_t size_;
};

}  // namespace detail

template <>
struct JsonCodec<bool> {
  static void Write(bool value, OrderedJson& out) { out = value; }
  static bool Read(const OrderedJson& in, bool& out, JsonReadContext& context) {
    if (!in.is_boolean()) return detail::Mismatch(context, "a boolean", in);
    out = in.get<bool>();
    return true;
  }
};

namespace detail {
// Character types are integers to the codec but not to std::in_range.
template <class T>
using RangeType = std::conditional_t<
    std::is_same_v<T, char16_t>, std::uint16_t,
    std::conditional_t<
        std::is_same_v<T, char32_t>, std::uint32_t,
        std::conditional_t<
            std::is_same_v<T, char8_t>, std::uint8_t,
            std::conditional_t<
                std::is_same_v<T, char>, std::conditional_t<std::is_signed_v<char>, signed char, unsigned char>,
                std::conditional_t<std::is_same_v<T, wchar_t>,
                                   std::conditional_t<std::is_signed_v<wchar_t>, std::int32_t, std::uint32_t>, T>>>>>;
}  // namespace detail

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)struct JsonCodec<T> {
  static void Write(T value, OrderedJson& out) {
    if constexpr (std::is_signed_v<T>) {
      out = static_cast<std::int64_t>(value);
    } else {
      out = static_cast<std::uint64_t>(value);
    }
  }
  static bool Read(const OrderedJson& in, T& out, JsonReadContext& context) {
    if (!in.is_number_integer()) return detail::Mismatch(context, "an integer", in);
    bool fits = false;
    if (in.is_number_unsigned()) {
      const auto value = in.get<std::uint64_t>();
      fits = std::in_range<detail::RangeType<T>>(value);
      if (fits) out = static_cast<T>(value);
    } else {
      const auto value = in.get<std::int64_t>();
      fits = std::in_range<detail::RangeType<T>>(value);
      if (fits) out = static_cast<T>(value);
    }
    if (!fits) context.error = "integer " + in.dump() + " is out of range";
    return fits;
  }
};

template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> {
  using Underlying = std::underlying_type_t<T>;
  static void Write(T value, OrderedJson& out) { JsonCodec<Underlying>::Write(static_cast<Underlying>(value), out); }
  static bool Read(const OrderedJson& in, T& out, JsonReadContext& context) {
    Underlying raw{};
    if (!JsonCodec<Underlying>::Read(in, raw, context)) return false;
    out = static_cast<T>(raw);
    return true;
  }
};

// Non-finite values have no JSON form; they are written as null, which reads back
// as a type mismatch and so keeps the reader's default.
template <>
struct JsonCodec<float> {
  static void Write(float value, OrderedJson& out) {
    if (std::isfinite(value)) {
      out = detail::FloatToJsonNumber(value);
    } else {
      out = nullptr;
    }
  }
  static bool Read(const OrderedJson& in, float& out, JsonReadContext& context) {
    if (!in.is_number()) return detail::Mismatch(context, "a number", in);
    const double value = in.get<double>();
    // The shortest text of the largest float reads back a little above it as a
    // double; everything below the rounding midpoint to infinity is still that float.
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    const double roundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    const double magnitude = std::fabs(value);
    if (magnitude >= roundsToInfinity) {
      context.error = "number " + in.dump() + " is out of float range";
      return false;
    }
    if (magnitude > kLargest) {
      out = value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    } else {
      out = static_cast<float>(value);
    }
    return true;
  }
};

template <>
struct JsonCodec<double> {
  static void Write(double value, OrderedJson& out) {
    if (std::isfinite(value)) {
      out = value;
    } else {
      out = nullptr;
    }
  }
  static bool Read(const OrderedJson& in, double& out, JsonReadContext& context) {
    if (!in.is_number()) return detail::Mismatch(context, "a number", in);
    out = in.get<double>();
    return true;
  }
};

template <>
struct JsonCodec<std::string> {
  static void Write(const std::string& value, OrderedJson& out) { out = value; }
  static bool Read(const OrderedJson& in, std::string& out, JsonReadContext& context) {
    if (!in.is_string()) return detail::Mismatch(context, "a string", in);
    out = in.get<std::string>();
    return true;
  }
};

template <JsonCodable T>
struct JsonCodec<std::vector<T>> {
  static void Write(const std::vector<T>& value, OrderedJson& out) {
    out = OrderedJson::array();
    for (const auto& item : value) {
      OrderedJson element;
      JsonCodec<T>::Write(item, element);
      out.push_back(std::move(element));
    }
  }
  static bool Read(const OrderedJson& in, std::vector<T>& out, JsonReadContext& context) {
    if (!in.is_array()) return detail::Mismatch(context, "an array", in);
    std::vector<T> items;
    items.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      T item{};
      if (!JsonCodec<T>::Read(in[i], item, context)) {
        context.error = "element [" + std::to_string(i) + "]: " + context.error;
        return false;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

template <JsonCodable T, std::size_t N>
struct JsonCodec<std::array<T, N>> {
  static void Write(const std::array<T, N>& value, OrderedJson& out) {
    out = OrderedJson::array();
    for (const auto& item : value) {
      OrderedJson element;
      JsonCodec<T>::Write(item, element);
      out.push_back(std::move(element));
    }
  }
  static bool Read(const OrderedJson& in, std::array<T, N>& out, JsonReadContext& context) {
    if (!in.is_array()) return detail::Mismatch(context, "an array", in);
    if (in.size() != N) {
      context.error = "expected " + std::to_string(N) + " elements, found " + std::to_string(in.size());
      return false;
    }
    std::array<T, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
      if (!JsonCodec<T>::Read(in[i], items[i], context)) {
        context.error = "element [" + std::to_string(i) + "]: " + context.error;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

template <JsonCodable T>
struct JsonCodec<std::map<std::string, T>> {
  static void Write(const std::map<std::string, T>& value, OrderedJson& out) {
    out = OrderedJson::object();
    for (const auto& [key, item] : value) {
      OrderedJson element;
      JsonCodec<T>::Write(item, element);
      out[key] = std::move(element);
    }
  }
  static bool Read(const OrderedJson& in, std::map<std::string, T>& out, JsonReadContext& context) {
    if (!in.is_object()) return detail::Mismatch(context, "an object", in);
    std::map<std::string, T> items;
    for (const auto& [key, element] : in.items()) {
      T item{};
      if (!JsonCodec<T>::Read(element, item, context)) {
        context.error = "entry \"" + key + "\": " + context.error;
        return false;
      }
      items.emplace(key, std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

template <Record T>
struct JsonCodec<T> {
  static_assert(RecordNamesAreUnique<T>(), "two members of this record share a JSON name");

  static void Write(const T& value, OrderedJson& out) {
    out = OrderedJson::object();
    std::apply([&](const auto&... field) { (WriteMember(value, field, out), ...); }, RecordFields<T>::Get());
  }

  // False only when `in` is not an object. Members of the wrong type are skipped
  // with a warning in context.warnings; missing members keep what `out` holds.
  static bool Read(const OrderedJson& in, T& out, JsonReadContext& context) {
    if (!in.is_object()) return detail::Mismatch(context, "an object", in);
    std::apply([&](const auto&... field) { (ReadMember(in, field, out, context), ...); }, RecordFields<T>::Get());
    return true;
  }

 private:
  template <class C, class M>
  static void WriteMember(const T& value, const FieldRef<C, M>& field, OrderedJson& out) {
    static_assert(JsonCodable<M>, "a record member has a type the JSON codec does not support");
    OrderedJson element;
    JsonCodec<M>::Write(value.*field.member, element);
    out[std::string(field.name)] = std::move(element);
  }

  template <class C, class M>
  static void ReadMember(const OrderedJson& in, const FieldRef<C, M>& field, T& out, JsonReadContext& context) {
    const auto found = in.find(std::string(field.name));
    if (found == in.end()) return;
    detail::PathScope scope(context, field.name);
    if (!JsonCodec<M>::Read(*found, out.*field.member, context)) {
      context.warnings.push_back("member '" + context.path + "' skipped: " + context.error);
    }
  }
};

}  // namespace engine
