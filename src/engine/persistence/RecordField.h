#pragma once
// How a plain record names its members for the JSON of records and save files.
//
//   struct Settings {
//     bool sound = true;
//     static constexpr auto Fields() {
//       return std::tuple{engine::Field("isSound", &Settings::sound)};
//     }
//   };
//
// A type that cannot be edited declares its members through a specialisation of
// RecordFields<T> with a static Get() returning the same kind of tuple.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

namespace engine {

template <class C, class M>
struct FieldRef {
  using Owner = C;
  using Member = M;
  std::string_view name;
  M C::*member;
};

template <class C, class M>
constexpr FieldRef<C, M> Field(std::string_view name, M C::*member) {
  return {name, member};
}

template <class T>
struct RecordFields {
  static constexpr auto Get() requires requires { T::Fields(); }
  { return T::Fields(); }
};

template <class T>
concept Record = requires {
  RecordFields<T>::Get();
};

// True when no two members of T share a JSON name; checked where records are
// written so a copy-paste slip fails to compile instead of losing a member.
template <Record T>
constexpr bool RecordNamesAreUnique() {
  constexpr auto fields = RecordFields<T>::Get();
  constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
  if constexpr (count < 2) {
    return true;
  } else {
    const auto names = std::apply([](const auto&... f) { return std::array{f.name...}; }, fields);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t j = i + 1; j < count; ++j) {
        if (names[i] == names[j]) return false;
      }
    }
    return true;
  }
}

}  // namespace engine
