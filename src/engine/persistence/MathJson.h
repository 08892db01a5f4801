/*
 * Ties math types to their JSON in two ways: vectors and quaternions list member names with member
 * pointers for the record code to walk, while colours pass through a four-element array whose own
 * codec does the checking. A specialisation must be visible before the type is first used as a
 * record or with a codec, so code that serialises these types includes this header first.
 */
#pragma once
// JSON forms of the engine's math types. Vectors and rotations are records, held
// as {"x":..,"y":..,"z":..} objects; colours are [r, g, b, a] arrays. Include this
// where such values are serialised.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/persistence/JsonCodec.h"
#include "engine/persistence/RecordField.h"

namespace engine {

// The quoted names are the stored keys. After a rename, older text no longer matches, and the
// member keeps the value it already had.
template <>
struct RecordFields<Vector2> {
  static constexpr auto Get() { return std::tuple{Field("x", &Vector2::x), Field("y", &Vector2::y)}; }
};

template <>
struct RecordFields<Vector3> {
  static constexpr auto Get() {
    return std::tuple{Field("x", &Vector3::x), Field("y", &Vector3::y), Field("z", &Vector3::z)};
  }
};

template <>
struct RecordFields<Vector4> {
  static constexpr auto Get() {
    return std::tuple{Field("x", &Vector4::x), Field("y", &Vector4::y), Field("z", &Vector4::z),
                      Field("w", &Vector4::w)};
  }
};

// These are the same four names as Vector4, so the JSON alone does not tell which type was
// written.
template <>
struct RecordFields<Quaternion> {
  static constexpr auto Get() {
    return std::tuple{Field("x", &Quaternion::x), Field("y", &Quaternion::y), Field("z", &Quaternion::z),
                      Field("w", &Quaternion::w)};
  }
};

template <>
struct JsonCodec<Color> {
  static void Write(const Color& value, OrderedJson& out) {
    JsonCodec<std::array<float, 4>>::Write({value.r, value.g, value.b, value.a}, out);
  }
  // The array is filled first and `out` assigned only on success, so a failed read leaves the
  // caller's colour as it was.
  static bool Read(const OrderedJson& in, Color& out, JsonReadContext& context) {
    std::array<float, 4> rgba{};
    if (!JsonCodec<std::array<float, 4>>::Read(in, rgba, context)) return false;
    out = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
  }
};

template <>
struct JsonCodec<Color32> {
  // Channels are written as whole bytes, so Color32(255, 128, 0, 255) becomes [255,128,0,255].
  static void Write(const Color32& value, OrderedJson& out) {
    JsonCodec<std::array<std::uint8_t, 4>>::Write({value.r, value.g, value.b, value.a}, out);
  }
  static bool Read(const OrderedJson& in, Color32& out, JsonReadContext& context) {
    std::array<std::uint8_t, 4> rgba{};
    if (!JsonCodec<std::array<std::uint8_t, 4>>::Read(in, rgba, context)) return false;
    out = Color32(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
  }
};

}  // namespace engine
