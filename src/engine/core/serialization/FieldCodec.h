#pragma once
// How one C++ value type reads from and writes to JSON: Codec<V>::Read and
// Codec<V>::Write. Provided for bool, every integer and float type,
// std::string, enums (number, or name once the enum is registered), the math
// types, LayerMask, std::vector and std::array of codec types, Ref<T>,
// Event<...> (persistent calls) and every registered plain record.
//
// This header sees the JSON type by name only (JsonFwd.h): every look at a
// value goes through the functions of FieldCodec.cpp, so a class source that
// describes its fields does not compile the JSON library. Game enums, records,
// lists and references need nothing more. A type with a form of its own
// declares its codec in its header and defines it in its .cpp, which
// includes Json.h:
//
//   ENGINE_DECLARE_CODEC(game::Tint)   // at global scope, after game::Tint
//   // Tint.cpp
//   bool engine::Codec<game::Tint>::Read(const Json& value, game::Tint& out, LoadContext& ctx) { ... }
//   void engine::Codec<game::Tint>::Write(Json& out, const game::Tint& value, WriteContext& ctx) { ... }
//
// Reading happens in place: references found in the file are resolved in the
// second phase by writing into the value's own address, so a codec never
// reads into a temporary that it then moves.
//
// Forms read (writes use the first form unless noted):
//   Vector2/3/4     [x, y(, z(, w))] or {"x":..,"y":..}
//   Quaternion      [x, y, z] Euler degrees, or {"x","y","z","w"} (written)
//   Color           [r, g, b(, a)] or "#RRGGBB[AA]"; Color32 the same in 0..255
//   AnimationCurve  {"keys": [[time, value(, inTangent, outTangent)] or {"time",..}, ...]}
//   LayerMask       integer bits, or a list of layer names
//   Rect            [x, y, width, height] or {"x","y","width","height"}
//   Bounds          {"center": [..], "size": [..]} (or "extents")
//   Ref<T>          null | {"ref": "localId"} | {"asset": "path/id"} | {"prefab": "prefabs/Name"}
//   Event<...>      [{"target": <Ref form>, "operation": "Name"
//                     (, "bool"|"int"|"float"|"string"|"object": value | , "dynamic": true)}]
//   floats          numbers, or "Infinity", "-Infinity"; a number beyond a
//                   float's range and "NaN" are errors (a clone keeps a NaN)

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/JsonFwd.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/WriteContext.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// ------------------------------------------------------------ helpers (FieldCodec.cpp)

// "a string", "a number", ... for messages.
std::string JsonKindName(const Json& value);
bool ReadInteger(const Json& value, int64_t min, uint64_t max, int64_t& outSigned, uint64_t& outUnsigned,
                 bool& isUnsigned, LoadContext& ctx);
// A number, "Infinity" or "-Infinity" ("NaN" only inside a clone).
bool ReadFloatValue(const Json& value, double& out, LoadContext& ctx);
// False, with an error, for a finite value a float cannot hold.
bool NarrowToFloat(double value, float& out, LoadContext& ctx);
void WriteFloatValue(Json& out, double value);
void WriteIntegerValue(Json& out, int64_t value);
void WriteUnsignedValue(Json& out, uint64_t value);
void WriteBoolValue(Json& out, bool value);
bool ReadRegisteredRecord(const Json& value, void* self, std::type_index type, LoadContext& ctx);
void WriteRegisteredRecord(Json& out, const void* self, std::type_index type, WriteContext& ctx);
bool ReadEnumValue(const Json& value, std::type_index type, int64_t& out, LoadContext& ctx);
void WriteEnumValue(Json& out, std::type_index type, int64_t value, WriteContext& ctx);
// Reads one of the reference forms; `assign` gets the object (null for null)
// now, or in the second phase for {"ref": id}, and returns false on a type mismatch.
bool ReadReference(const Json& value, const std::string& expectedType, std::function<bool(Object*)> assign,
                   LoadContext& ctx);
void WriteReference(Json& out, const Object* object, WriteContext& ctx);
bool ReadPersistentCalls(const Json& value, std::vector<PersistentCall>& calls, size_t eventArgumentCount,
                         LoadContext& ctx);
void WritePersistentCalls(Json& out, const std::vector<PersistentCall>& calls, WriteContext& ctx);
std::string TypeDisplayName(std::type_index type, LoadContext& ctx);

// Lists, element by element, so that the element codecs stay in this header.
// Reading checks `value` is a list (of exactly `fixedLength` elements unless
// it is kAnyLength), calls `resize` with its length (may be null), then
// `readAt` for each element inside a field scope for its index; every
// element is read even after a failure, so all faults are reported.
inline constexpr size_t kAnyLength = static_cast<size_t>(-1);
using ListResize = void (*)(void* list, size_t length);
using ListReadAt = bool (*)(const Json& item, void* list, size_t index, LoadContext& ctx);
using ListWriteAt = void (*)(Json& item, const void* list, size_t index, WriteContext& ctx);
bool ReadListValue(const Json& value, void* list, size_t fixedLength, ListResize resize, ListReadAt readAt,
                   LoadContext& ctx);
void WriteListValue(Json& out, const void* list, size_t length, ListWriteAt writeAt, WriteContext& ctx);

// T from an object named by a reference: the object itself, the first T on a
// named GameObject, or the GameObject of a named component.
template <class T>
T* AdaptReference(Object& object) {
  if (T* t = dynamic_cast<T*>(&object)) return t;
  if constexpr (std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>) {
    if constexpr (!std::is_same_v<T, GameObject>) {
      if (auto* go = dynamic_cast<GameObject*>(&object)) return go->GetComponent<T>();
    }
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(&object)) return &c->GetGameObject();
  }
  return nullptr;
}

// ------------------------------------------------------------ the codecs

// Anything else must be a registered record.
template <class V, class Enable = void>
struct Codec {
  static bool Read(const Json& value, V& out, LoadContext& ctx) {
    return ReadRegisteredRecord(value, &out, typeid(V), ctx);
  }
  static void Write(Json& out, const V& value, WriteContext& ctx) {
    WriteRegisteredRecord(out, &value, typeid(V), ctx);
  }
};

template <>
struct Codec<bool> {
  static bool Read(const Json& value, bool& out, LoadContext& ctx);
  static void Write(Json& out, const bool& value, WriteContext&) { WriteBoolValue(out, value); }
};

template <class V>
struct Codec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static bool Read(const Json& value, V& out, LoadContext& ctx) {
    int64_t s = 0;
    uint64_t u = 0;
    bool isUnsigned = false;
    const int64_t min = std::is_signed_v<V> ? static_cast<int64_t>(std::numeric_limits<V>::min()) : 0;
    if (!ReadInteger(value, min, static_cast<uint64_t>(std::numeric_limits<V>::max()), s, u, isUnsigned, ctx))
      return false;
    out = isUnsigned ? static_cast<V>(u) : static_cast<V>(s);
    return true;
  }
  static void Write(Json& out, const V& value, WriteContext&) {
    if constexpr (std::is_signed_v<V>) {
      WriteIntegerValue(out, static_cast<int64_t>(value));
    } else {
      WriteUnsignedValue(out, static_cast<uint64_t>(value));
    }
  }
};

template <class V>
struct Codec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static bool Read(const Json& value, V& out, LoadContext& ctx) {
    double d = 0.0;
    if (!ReadFloatValue(value, d, ctx)) return false;
    if constexpr (std::is_same_v<V, float>) {
      return NarrowToFloat(d, out, ctx);
    } else {
      out = static_cast<V>(d);
      return true;
    }
  }
  static void Write(Json& out, const V& value, WriteContext&) { WriteFloatValue(out, static_cast<double>(value)); }
};

template <class V>
struct Codec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static bool Read(const Json& value, V& out, LoadContext& ctx) {
    using U = std::underlying_type_t<V>;
    int64_t n = 0;
    if (!ReadEnumValue(value, typeid(V), n, ctx)) return false;
    const bool fits = std::is_signed_v<U>
                          ? n >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                                n <= static_cast<int64_t>(std::numeric_limits<U>::max())
                          : n >= 0 && static_cast<uint64_t>(n) <= static_cast<uint64_t>(std::numeric_limits<U>::max());
    if (!fits) {
      ctx.Error("value " + std::to_string(n) + " is out of range for " + TypeDisplayName(typeid(V), ctx));
      return false;
    }
    out = static_cast<V>(static_cast<U>(n));
    return true;
  }
  static void Write(Json& out, const V& value, WriteContext& ctx) {
    WriteEnumValue(out, typeid(V), static_cast<int64_t>(value), ctx);
  }
};

template <>
struct Codec<std::string> {
  static bool Read(const Json& value, std::string& out, LoadContext& ctx);
  static void Write(Json& out, const std::string& value, WriteContext& ctx);
};

}  // namespace engine

// A codec defined out of line (see the top of this file). At global scope.
#define ENGINE_DECLARE_CODEC(V)                                                      \
  template <>                                                                        \
  struct engine::Codec<V> {                                                          \
    static bool Read(const engine::Json& value, V& out, engine::LoadContext& ctx);   \
    static void Write(engine::Json& out, const V& value, engine::WriteContext& ctx); \
  }

ENGINE_DECLARE_CODEC(engine::Vector2);
ENGINE_DECLARE_CODEC(engine::Vector3);
ENGINE_DECLARE_CODEC(engine::Vector4);
ENGINE_DECLARE_CODEC(engine::Quaternion);
ENGINE_DECLARE_CODEC(engine::Color);
ENGINE_DECLARE_CODEC(engine::Color32);
ENGINE_DECLARE_CODEC(engine::AnimationCurve);
ENGINE_DECLARE_CODEC(engine::LayerMask);
ENGINE_DECLARE_CODEC(engine::Rect);
ENGINE_DECLARE_CODEC(engine::Bounds);

namespace engine {

template <class E, class A>
struct Codec<std::vector<E, A>> {
  using List = std::vector<E, A>;
  static bool Read(const Json& value, List& out, LoadContext& ctx) {
    return ReadListValue(
        value, &out, kAnyLength,
        [](void* list, size_t length) {
          auto& v = *static_cast<List*>(list);
          v.clear();
          v.resize(length);
        },
        [](const Json& item, void* list, size_t index, LoadContext& c) {
          auto& v = *static_cast<List*>(list);
          if constexpr (std::is_same_v<E, bool>) {
            bool b = false;
            const bool ok = Codec<bool>::Read(item, b, c);
            v[index] = b;
            return ok;
          } else {
            return Codec<E>::Read(item, v[index], c);
          }
        },
        ctx);
  }
  static void Write(Json& out, const List& value, WriteContext& ctx) {
    WriteListValue(
        out, &value, value.size(),
        [](Json& item, const void* list, size_t index, WriteContext& c) {
          const auto& v = *static_cast<const List*>(list);
          if constexpr (std::is_same_v<E, bool>) {
            Codec<bool>::Write(item, static_cast<bool>(v[index]), c);
          } else {
            Codec<E>::Write(item, v[index], c);
          }
        },
        ctx);
  }
};

template <class E, size_t N>
struct Codec<std::array<E, N>> {
  using List = std::array<E, N>;
  static bool Read(const Json& value, List& out, LoadContext& ctx) {
    return ReadListValue(
        value, &out, N, nullptr,
        [](const Json& item, void* list, size_t index, LoadContext& c) {
          return Codec<E>::Read(item, (*static_cast<List*>(list))[index], c);
        },
        ctx);
  }
  static void Write(Json& out, const List& value, WriteContext& ctx) {
    WriteListValue(
        out, &value, N,
        [](Json& item, const void* list, size_t index, WriteContext& c) {
          Codec<E>::Write(item, (*static_cast<const List*>(list))[index], c);
        },
        ctx);
  }
};

template <class T>
struct Codec<Ref<T>> {
  static bool Read(const Json& value, Ref<T>& out, LoadContext& ctx) {
    Ref<T>* target = &out;
    return ReadReference(
        value, TypeDisplayName(typeid(T), ctx),
        [target](Object* object) {
          if (!object) {
            target->Reset();
            return true;
          }
          T* t = AdaptReference<T>(*object);
          if (!t) return false;
          *target = Ref<T>(t);
          return true;
        },
        ctx);
  }
  static void Write(Json& out, const Ref<T>& value, WriteContext& ctx) {
    WriteReference(out, static_cast<const Object*>(value.Get()), ctx);
  }
};

template <class... Args>
struct Codec<Event<Args...>> {
  static bool Read(const Json& value, Event<Args...>& out, LoadContext& ctx) {
    return ReadPersistentCalls(value, out.MutablePersistentCalls(), sizeof...(Args), ctx);
  }
  static void Write(Json& out, const Event<Args...>& value, WriteContext& ctx) {
    WritePersistentCalls(out, value.PersistentCalls(), ctx);
  }
};

}  // namespace engine
