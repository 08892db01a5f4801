#pragma once
// JSON forms of the core's value types for the save file: layer masks as their
// bit integer, animation curves as {"keys":[[time, value, inTangent,
// outTangent], ...]} (an infinite tangent, a step, as "inf" or "-inf"), and
// references to data assets as {"asset": "<stable id>"} or null. A reference to
// anything that is not a data asset has no stable id and no JSON form here:
// Ref<GameObject> is deliberately not codable, so a save-enabled scene object
// is refused where the content declares it.

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/persistence/JsonCodec.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

template <>
struct JsonCodec<LayerMask> {
  static void Write(const LayerMask& value, OrderedJson& out) { JsonCodec<int32_t>::Write(value.value, out); }
  static bool Read(const OrderedJson& in, LayerMask& out, JsonReadContext& context) {
    int32_t bits = 0;
    if (!JsonCodec<int32_t>::Read(in, bits, context)) return false;
    out = LayerMask(bits);
    return true;
  }
};

template <>
struct JsonCodec<Keyframe> {
  static void Write(const Keyframe& key, OrderedJson& out) {
    out = OrderedJson::array();
    for (const float v : {key.time, key.value, key.inTangent, key.outTangent}) {
      OrderedJson element;
      if (std::isinf(v)) {
        element = v > 0 ? "inf" : "-inf";
      } else {
        JsonCodec<float>::Write(v, element);
      }
      out.push_back(std::move(element));
    }
  }
  static bool Read(const OrderedJson& in, Keyframe& out, JsonReadContext& context) {
    if (!in.is_array() || in.size() != 4) {
      context.error = "expected [time, value, inTangent, outTangent], found " + in.dump();
      return false;
    }
    float parts[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
      if (i >= 2 && in[i].is_string() && (in[i] == "inf" || in[i] == "-inf")) {
        parts[i] = in[i] == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
      } else if (!JsonCodec<float>::Read(in[i], parts[i], context)) {
        return false;
      }
    }
    out = Keyframe(parts[0], parts[1], parts[2], parts[3]);
    return true;
  }
};

template <>
struct JsonCodec<AnimationCurve> {
  static void Write(const AnimationCurve& curve, OrderedJson& out) {
    out = OrderedJson::object();
    JsonCodec<std::vector<Keyframe>>::Write(curve.keys, out["keys"]);
  }
  static bool Read(const OrderedJson& in, AnimationCurve& out, JsonReadContext& context) {
    if (!in.is_object()) return detail::Mismatch(context, "an object", in);
    const auto keys = in.find("keys");
    if (keys == in.end()) {
      context.error = "member 'keys' is missing";
      return false;
    }
    std::vector<Keyframe> read;
    if (!JsonCodec<std::vector<Keyframe>>::Read(*keys, read, context)) return false;
    AnimationCurve curve;
    curve.keys = std::move(read);
    curve.SortKeys();
    out = std::move(curve);
    return true;
  }
};

// Only data assets have a stable id; other objects stay out of the codec.
template <class T>
requires std::is_same_v<T, Object> || std::is_base_of_v<DataAsset, T>
struct JsonCodec<Ref<T>> {
  static void Write(const Ref<T>& value, OrderedJson& out) {
    T* object = value.Get();
    const auto* asset = dynamic_cast<const DataAsset*>(object);
    if (object == nullptr || asset == nullptr || asset->AssetId().empty()) {
      if (object != nullptr)
        Log::Warning("a reference to '{}' was saved as none: only data assets have a stable id", object->GetName());
      out = nullptr;
      return;
    }
    out = OrderedJson::object();
    out["asset"] = asset->AssetId();
  }
  static bool Read(const OrderedJson& in, Ref<T>& out, JsonReadContext& context) {
    if (in.is_null()) {
      out = nullptr;
      return true;
    }
    const auto id = in.is_object() ? in.find("asset") : in.end();
    if (id == in.end() || !id->is_string()) {
      context.error = "expected {\"asset\": \"<id>\"} or null, found " + in.dump();
      return false;
    }
    T* found = dynamic_cast<T*>(AssetDatabase::Current().Find(id->template get<std::string>()));
    if (found == nullptr) {
      context.error = "no asset '" + id->template get<std::string>() + "' of the expected type";
      return false;
    }
    out = found;
    return true;
  }
};

}  // namespace engine
