/*
 * Converts field values between JSON and C++ objects: scalars, lists, enums, records, math types,
 * object references and persistent calls. Readers return false after putting an error in the
 * LoadContext, and FieldScope adds the key or index being read to the place an error names.
 * Composite codecs build on the shared helpers, so float rules live in ReadFloatValue and
 * NarrowToFloat and reference rules in ReadReference. Writers choose forms that the matching
 * reader understands. References to objects in the same file are queued on the context and
 * assigned later, so a successful read does not mean that every pointer is set yet.
 */
#include "engine/core/serialization/FieldCodec.h"

#include "engine/core/serialization/Json.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/math/ColorUtility.h"

#include <cmath>

namespace engine {

// The words are chosen to end a sentence of the form "expected ..., got ...", hence the articles.
std::string JsonKindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number with a fraction";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

std::string TypeDisplayName(std::type_index type, LoadContext& ctx) { return ctx.Registry().DisplayName(type); }

bool Codec<bool>::Read(const Json& value, bool& out, LoadContext& ctx) {
  if (!value.is_boolean()) {
    ctx.Error("expected a bool, got " + JsonKindName(value));
    return false;
  }
  out = value.get<bool>();
  return true;
}

void WriteBoolValue(Json& out, bool value) { out = value; }
void WriteIntegerValue(Json& out, int64_t value) { out = value; }
void WriteUnsignedValue(Json& out, uint64_t value) { out = value; }

void Codec<std::string>::Write(Json& out, const std::string& value, WriteContext&) { out = value; }

// Reads a list whose element type is known only to the callbacks. With a fixed length the JSON
// must match it exactly; with kAnyLength any array is taken. The list is resized before reading,
// and a bad element does not undo the others, so after false the list may be partly filled.
bool ReadListValue(const Json& value, void* list, size_t fixedLength, ListResize resize, ListReadAt readAt,
                   LoadContext& ctx) {
  if (fixedLength == kAnyLength && !value.is_array()) {
    ctx.Error("expected a list, got " + JsonKindName(value));
    return false;
  }
  if (fixedLength != kAnyLength && (!value.is_array() || value.size() != fixedLength)) {
    ctx.Error("expected a list of " + std::to_string(fixedLength) + " elements, got " + JsonKindName(value));
    return false;
  }
  if (resize) resize(list, value.size());
  bool ok = true;
  for (size_t i = 0; i < value.size(); ++i) {
    FieldScope scope(ctx, i);
    // readAt comes first in the && so that each bad element gets its own error instead of only the
    // first.
    ok = readAt(value[i], list, i, ctx) && ok;
  }
  return ok;
}

void WriteListValue(Json& out, const void* list, size_t length, ListWriteAt writeAt, WriteContext& ctx) {
  out = Json::array();
  for (size_t i = 0; i < length; ++i) {
    Json item;
    writeAt(item, list, i, ctx);
    out.push_back(std::move(item));
  }
}

bool Codec<std::string>::Read(const Json& value, std::string& out, LoadContext& ctx) {
  if (!value.is_string()) {
    ctx.Error("expected a string, got " + JsonKindName(value));
    return false;
  }
  out = value.get<std::string>();
  return true;
}

// Range check shared by integer types of any width. The caller passes the limits of its type and
// takes outUnsigned or outSigned according to isUnsigned. For limits 0..255, 300 fails in the
// unsigned branch and -1 in the signed one. A number such as 5.0 is stored as a float and is
// refused.
bool ReadInteger(const Json& value, int64_t min, uint64_t max, int64_t& outSigned, uint64_t& outUnsigned,
                 bool& isUnsigned, LoadContext& ctx) {
  // Must be tested before is_number_integer, which is also true for unsigned values; a value above
  // the int64 maximum would otherwise be read as signed.
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    if (u > max) {
      ctx.Error("value " + std::to_string(u) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
      return false;
    }
    outUnsigned = u;
    isUnsigned = true;
    return true;
  }
  if (value.is_number_integer()) {
    int64_t s = value.get<int64_t>();
    // The s >= 0 test guards the cast: -1 as uint64_t would be the largest value there is and
    // would fail against any smaller max.
    if (s < min || (s >= 0 && static_cast<uint64_t>(s) > max)) {
      ctx.Error("value " + std::to_string(s) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
      return false;
    }
    outSigned = s;
    isUnsigned = false;
    return true;
  }
  ctx.Error("expected an integer, got " + JsonKindName(value));
  return false;
}

// Accepts integers as well as fractions. JSON has no literal for infinity or NaN, so they travel
// as the strings that WriteFloatValue produces; any other string ends in the general error at the
// bottom.
bool ReadFloatValue(const Json& value, double& out, LoadContext& ctx) {
  if (value.is_number()) {
    out = value.get<double>();
    return true;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Infinity is a designer's value (a step tangent, an unlimited distance);
    // NaN never is: it poisons every sum it enters. Only a clone carries one
    // over, as the original held it.
    if (text == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
    if (text == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
    if (text == "NaN") {
      if (ctx.allowHandles) return out = std::numeric_limits<double>::quiet_NaN(), true;
      ctx.Error("NaN is not a value a field may hold");
      return false;
    }
  }
  ctx.Error("expected a number, got " + JsonKindName(value));
  return false;
}

// Refuses finite values a float cannot hold, such as 1e39 against a maximum near 3.4e38. Infinity
// and NaN pass through, since ReadFloatValue has already decided whether they are allowed.
bool NarrowToFloat(double value, float& out, LoadContext& ctx) {
  if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    ctx.Error("value " + Json(value).dump() + " is beyond the range of a float");
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

// The JSON library would print NaN and infinity as null, which ReadFloatValue refuses, so they are
// written as strings. "NaN" is read back only by a context with allowHandles.
void WriteFloatValue(Json& out, double value) {
  if (std::isnan(value)) {
    out = "NaN";
  } else if (std::isinf(value)) {
    out = value > 0 ? "Infinity" : "-Infinity";
  } else {
    out = value;
  }
}

// Fallback for struct values: the type must be registered as a record, and its TypeInfo then reads
// the fields into `self`. `self` must point to an object of exactly the type that `type` names,
// because the pointer carries no type of its own.
bool ReadRegisteredRecord(const Json& value, void* self, std::type_index type, LoadContext& ctx) {
  const TypeInfo* info = ctx.Registry().Find(type);
  if (!info || info->Kind() != TypeKind::Record) {
    ctx.Error("no reader for values of type '" + ctx.Registry().DisplayName(type) + "' (register it as a record)");
    return false;
  }
  if (!value.is_object()) {
    ctx.Error("expected an object (" + info->Name() + "), got " + JsonKindName(value));
    return false;
  }
  return info->ReadFields(self, value, ctx);
}

void WriteRegisteredRecord(Json& out, const void* self, std::type_index type, WriteContext& ctx) {
  const TypeInfo* info = ctx.Registry().Find(type);
  // Set before the check so that an unregistered type still yields an object and not null.
  out = Json::object();
  if (!info || info->Kind() != TypeKind::Record) {
    Log::Warning("no writer for values of type '{}'; written as an empty object", ctx.Registry().DisplayName(type));
    return;
  }
  info->WriteFields(self, out, ctx);
}

bool ReadEnumValue(const Json& value, std::type_index type, int64_t& out, LoadContext& ctx) {
  // Checked first because converting a value above the int64 maximum to int64_t would turn it
  // negative.
  if (value.is_number_unsigned() &&
      value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    ctx.Error("value " + value.dump() + " is out of range for " + ctx.Registry().DisplayName(type));
    return false;
  }
  // A number is taken as it stands, without checking that the enum has a name for it; this keeps
  // combined or unnamed values readable.
  if (value.is_number_integer() || value.is_number_unsigned()) {
    out = value.get<int64_t>();
    return true;
  }
  if (value.is_string()) {
    const EnumInfo* info = ctx.Registry().FindEnum(type);
    if (!info) {
      ctx.Error("enum '" + ctx.Registry().DisplayName(type) + "' has no registered names; use its number");
      return false;
    }
    if (info->ValueOf(value.get_ref<const std::string&>(), out)) return true;
    std::string names;
    // Lists the registered names in the error, so the designer sees the valid choices.
    for (const auto& [name, number] : info->values) names += (names.empty() ? "" : ", ") + name;
    ctx.Error("'" + value.get<std::string>() + "' is not a value of " + info->name + " (" + names + ")");
    return false;
  }
  ctx.Error("expected an enum name or number, got " + JsonKindName(value));
  return false;
}

// Prefers the name, and falls back to the number for an unregistered enum or a value without a
// name. ReadEnumValue accepts both forms.
void WriteEnumValue(Json& out, std::type_index type, int64_t value, WriteContext& ctx) {
  const EnumInfo* info = ctx.Registry().FindEnum(type);
  const std::string* name = info ? info->NameOf(value) : nullptr;
  if (name) {
    out = *name;
  } else {
    out = value;
  }
}

// ------------------------------------------------------------ math types

namespace {

// [a, b, ...] with `count` numbers (at least `minCount`), or an object with the given keys.
bool ReadFloats(const Json& value, float* out, size_t count, size_t minCount, const char* const* names,
                LoadContext& ctx, const char* what) {
  // A list shorter than `count` leaves the remaining slots as the caller filled them, which is how
  // defaults such as alpha 1 work. The caller passes a local array, because a fault halfway
  // through leaves earlier slots already overwritten.
  if (value.is_array()) {
    if (value.size() < minCount || value.size() > count) {
      ctx.Error(
          std::string("expected ") + what + " as a list of " +
          (minCount == count ? std::to_string(count) : std::to_string(minCount) + " to " + std::to_string(count)) +
          " numbers, got " + std::to_string(value.size()));
      return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
      double d = 0.0;
      FieldScope scope(ctx, i);
      if (!ReadFloatValue(value[i], d, ctx) || !NarrowToFloat(d, out[i], ctx)) return false;
    }
    return true;
  }
  if (value.is_object()) {
    // Keys may come in any number and order, and a missing key keeps the caller's value. The
    // minimum count applies to the list form alone.
    for (const auto& [key, item] : value.items()) {
      // `count` stands for "not found", being one past the last valid slot.
      size_t index = count;
      for (size_t i = 0; i < count; ++i) {
        if (key == names[i]) index = i;
      }
      FieldScope scope(ctx, key);
      if (index == count) {
        ctx.Warning(std::string("unknown key of ") + what + "; ignored");
        continue;
      }
      double d = 0.0;
      if (!ReadFloatValue(item, d, ctx) || !NarrowToFloat(d, out[index], ctx)) return false;
    }
    return true;
  }
  ctx.Error(std::string("expected ") + what + " (a list of numbers), got " + JsonKindName(value));
  return false;
}

void WriteFloats(Json& out, const float* values, size_t count) {
  out = Json::array();
  for (size_t i = 0; i < count; ++i) {
    Json item;
    WriteFloatValue(item, values[i]);
    out.push_back(std::move(item));
  }
}

// Vectors of two and three components use only the first names, so "z" on a Vector2 is an unknown
// key and gets a warning.
constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};
constexpr const char* kRect[] = {"x", "y", "width", "height"};

}  // namespace

bool Codec<Vector2>::Read(const Json& value, Vector2& out, LoadContext& ctx) {
  // Starting from the present value lets the object form change single components: {"y": 5} read
  // over (1, 2) gives (1, 5). `out` is assigned only after everything has been read, so a failed
  // read leaves it unchanged. The other vector codecs work the same way.
  float f[2] = {out.x, out.y};
  if (!ReadFloats(value, f, 2, 2, kXyzw, ctx, "a Vector2")) return false;
  out = {f[0], f[1]};
  return true;
}
void Codec<Vector2>::Write(Json& out, const Vector2& value, WriteContext&) {
  const float f[2] = {value.x, value.y};
  WriteFloats(out, f, 2);
}

bool Codec<Vector3>::Read(const Json& value, Vector3& out, LoadContext& ctx) {
  float f[3] = {out.x, out.y, out.z};
  if (!ReadFloats(value, f, 3, 3, kXyzw, ctx, "a Vector3")) return false;
  out = {f[0], f[1], f[2]};
  return true;
}
void Codec<Vector3>::Write(Json& out, const Vector3& value, WriteContext&) {
  const float f[3] = {value.x, value.y, value.z};
  WriteFloats(out, f, 3);
}

bool Codec<Vector4>::Read(const Json& value, Vector4& out, LoadContext& ctx) {
  float f[4] = {out.x, out.y, out.z, out.w};
  if (!ReadFloats(value, f, 4, 4, kXyzw, ctx, "a Vector4")) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}
void Codec<Vector4>::Write(Json& out, const Vector4& value, WriteContext&) {
  const float f[4] = {value.x, value.y, value.z, value.w};
  WriteFloats(out, f, 4);
}

bool Codec<Quaternion>::Read(const Json& value, Quaternion& out, LoadContext& ctx) {
  // A list of three means Euler degrees. A list of four is refused below, so quaternion components
  // must be given by key.
  if (value.is_array() && value.size() == 3) {
    float f[3] = {0, 0, 0};
    if (!ReadFloats(value, f, 3, 3, kXyzw, ctx, "Euler angles")) return false;
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  }
  if (value.is_object()) {
    // Missing keys come from the identity rotation and not from the present value, so {} reads as
    // no rotation.
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(value, f, 4, 4, kXyzw, ctx, "a Quaternion")) return false;
    out = Quaternion(f[0], f[1], f[2], f[3]);
    return true;
  }
  ctx.Error("expected a rotation as Euler degrees [x, y, z] or {\"x\",\"y\",\"z\",\"w\"}, got " + JsonKindName(value));
  return false;
}
// Written with keys because Read takes a list as Euler angles. The four components come back
// without passing through an angle conversion.
void Codec<Quaternion>::Write(Json& out, const Quaternion& value, WriteContext&) {
  out = Json::object();
  const float f[4] = {value.x, value.y, value.z, value.w};
  for (int i = 0; i < 4; ++i) WriteFloatValue(out[kXyzw[i]], f[i]);
}

bool Codec<Color>::Read(const Json& value, Color& out, LoadContext& ctx) {
  if (value.is_string()) {
    Color parsed;
    if (!ColorUtility::TryParseHtmlString(value.get_ref<const std::string&>(), parsed)) {
      ctx.Error("'" + value.get<std::string>() + "' is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
      return false;
    }
    out = parsed;
    return true;
  }
  // A list without a fourth number means opaque, so [1, 0, 0] gets alpha 1 whatever was there
  // before. The object form keeps the present value of each channel it leaves out, alpha included.
  float f[4] = {out.r, out.g, out.b, value.is_array() ? 1.0f : out.a};
  if (!ReadFloats(value, f, 4, 3, kRgba, ctx, "a Color")) return false;
  out = Color(f[0], f[1], f[2], f[3]);
  return true;
}
void Codec<Color>::Write(Json& out, const Color& value, WriteContext&) {
  const float f[4] = {value.r, value.g, value.b, value.a};
  WriteFloats(out, f, 4);
}

bool Codec<Color32>::Read(const Json& value, Color32& out, LoadContext& ctx) {
  if (value.is_string()) {
    Color parsed;
    if (!ColorUtility::TryParseHtmlString(value.get_ref<const std::string&>(), parsed)) {
      ctx.Error("'" + value.get<std::string>() + "' is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
      return false;
    }
    out = Color32::FromColor(parsed);
    return true;
  }
  // Unlike Color there is no object form here, and channels are whole numbers: [255, 128, 0] is
  // valid, while 0.5 is refused by the uint8_t codec.
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    ctx.Error("expected a Color32 as [r, g, b(, a)] in 0..255, got " + JsonKindName(value));
    return false;
  }
  // Alpha starts at 255, so a list of three gives an opaque colour.
  uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < value.size(); ++i) {
    FieldScope scope(ctx, i);
    if (!Codec<uint8_t>::Read(value[i], c[i], ctx)) return false;
  }
  out = Color32(c[0], c[1], c[2], c[3]);
  return true;
}
void Codec<Color32>::Write(Json& out, const Color32& value, WriteContext&) {
  out = Json::array({value.r, value.g, value.b, value.a});
}

bool Codec<AnimationCurve>::Read(const Json& value, AnimationCurve& out, LoadContext& ctx) {
  // Both a bare list of keys and an object with "keys" are accepted; from here on `keys` points at
  // the list in either case.
  const Json* keys = &value;
  if (value.is_object()) {
    auto it = value.find("keys");
    if (it == value.end()) {
      ctx.Error("an AnimationCurve needs \"keys\"");
      return false;
    }
    keys = &*it;
  }
  if (!keys->is_array()) {
    ctx.Error("expected an AnimationCurve's keys as a list, got " + JsonKindName(*keys));
    return false;
  }
  std::vector<Keyframe> frames;
  static constexpr const char* kKeyNames[] = {"time", "value", "inTangent", "outTangent"};
  for (size_t i = 0; i < keys->size(); ++i) {
    FieldScope scope(ctx, i);
    // Time and value are required in the list form, tangents are optional and start at 0: [0, 1]
    // is time 0, value 1 with flat tangents. An infinite tangent can be given as "Infinity".
    float f[4] = {0, 0, 0, 0};
    if (!ReadFloats((*keys)[i], f, 4, 2, kKeyNames, ctx, "a key")) return false;
    frames.emplace_back(f[0], f[1], f[2], f[3]);
  }
  // The curve is replaced as a whole once each key has been read, so a bad key leaves the old
  // curve in place.
  out = AnimationCurve(std::move(frames));
  return true;
}
// Writes the object form with all four numbers per key, so nothing depends on the reader's
// defaults.
void Codec<AnimationCurve>::Write(Json& out, const AnimationCurve& value, WriteContext&) {
  out = Json::object();
  Json keys = Json::array();
  for (const Keyframe& k : value.keys) {
    Json key;
    const float f[4] = {k.time, k.value, k.inTangent, k.outTangent};
    WriteFloats(key, f, 4);
    keys.push_back(std::move(key));
  }
  out["keys"] = std::move(keys);
}

bool Codec<LayerMask>::Read(const Json& value, LayerMask& out, LoadContext& ctx) {
  if (value.is_number_integer() || value.is_number_unsigned()) {
    int64_t bits = value.get<int64_t>();
    // The range spans both signed and unsigned 32-bit notation, so -1 and 4294967295 are both
    // accepted and both mean that all 32 bits are set.
    if (bits < std::numeric_limits<int32_t>::min() ||
        bits > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
      ctx.Error("layer mask " + std::to_string(bits) + " does not fit 32 bits");
      return false;
    }
    out = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    return true;
  }
  const bool single = value.is_string();
  if (!single && !value.is_array()) {
    ctx.Error("expected a layer mask (an integer or a list of layer names), got " + JsonKindName(value));
    return false;
  }
  int32_t bits = 0;
  // A single name is wrapped in a list so that one loop serves both forms. An empty list gives
  // mask 0.
  Json names = single ? Json::array({value}) : value;
  for (size_t i = 0; i < names.size(); ++i) {
    FieldScope scope(ctx, i);
    if (!names[i].is_string()) {
      ctx.Error("expected a layer name, got " + JsonKindName(names[i]));
      return false;
    }
    int layer = LayerMask::NameToLayer(names[i].get_ref<const std::string&>());
    if (layer < 0) {
      ctx.Error("unknown layer '" + names[i].get<std::string>() + "'");
      return false;
    }
    // Each name adds its bit, so order does not matter and a repeated name changes nothing.
    bits |= LayerMask::FromLayer(layer).value;
  }
  out = LayerMask(bits);
  return true;
}
// Written as the signed integer and not as names, so a mask with unnamed layers survives; Read
// accepts negative values for this reason.
void Codec<LayerMask>::Write(Json& out, const LayerMask& value, WriteContext&) { out = value.value; }

bool Codec<Rect>::Read(const Json& value, Rect& out, LoadContext& ctx) {
  // Same scheme as the vectors, but with the key names of kRect; the list order is x, y, width,
  // height.
  float f[4] = {out.x, out.y, out.width, out.height};
  if (!ReadFloats(value, f, 4, 4, kRect, ctx, "a Rect")) return false;
  out = Rect(f[0], f[1], f[2], f[3]);
  return true;
}
void Codec<Rect>::Write(Json& out, const Rect& value, WriteContext&) {
  const float f[4] = {value.x, value.y, value.width, value.height};
  WriteFloats(out, f, 4);
}

bool Codec<Bounds>::Read(const Json& value, Bounds& out, LoadContext& ctx) {
  if (!value.is_object()) {
    ctx.Error("expected Bounds as {\"center\": [..], \"size\": [..]}, got " + JsonKindName(value));
    return false;
  }
  // Works on a copy: keys that are left out keep their present value, and a fault in a later key
  // does not leave `out` half changed.
  Bounds result = out;
  for (const auto& [key, item] : value.items()) {
    FieldScope scope(ctx, key);
    if (key == "center") {
      if (!Codec<Vector3>::Read(item, result.center, ctx)) return false;
    } else if (key == "size") {
      // "size" is read into a fresh vector and applied through SetSize, whereas "extents" goes
      // straight into the field. Components missing from a size object therefore come from a
      // default Vector3 and not from the present bounds.
      Vector3 size;
      if (!Codec<Vector3>::Read(item, size, ctx)) return false;
      result.SetSize(size);
    } else if (key == "extents") {
      if (!Codec<Vector3>::Read(item, result.extents, ctx)) return false;
    } else {
      ctx.Warning("unknown key of Bounds; ignored");
    }
  }
  out = result;
  return true;
}
void Codec<Bounds>::Write(Json& out, const Bounds& value, WriteContext& ctx) {
  out = Json::object();
  Codec<Vector3>::Write(out["center"], value.center, ctx);
  Codec<Vector3>::Write(out["size"], value.size(), ctx);
}

// ------------------------------------------------------------ references

bool ReadReference(const Json& value, const std::string& expectedType, std::function<bool(Object*)> assign,
                   LoadContext& ctx) {
  // A reference is null or an object with exactly one key, which names the form. `assign` stores
  // the object and returns false when its type does not fit; null goes through it too, so that a
  // reference can be cleared.
  if (value.is_null()) return assign(nullptr);
  if (!value.is_object() || value.size() != 1) {
    ctx.Error("expected a reference (null, {\"ref\": id}, {\"asset\": id} or {\"prefab\": id}), got " +
              JsonKindName(value));
    return false;
  }
  const auto first = value.begin();
  const std::string form = first.key();
  const Json& idValue = first.value();
  // Names the type actually found, when it is registered, next to the expected one.
  auto mismatch = [&](const Object& found, const std::string& what) {
    const TypeInfo* info = ctx.Registry().FindFor(found);
    ctx.Error(what + " is " + (info ? "a " + info->Name() : std::string("not")) + ", not a " + expectedType);
    return false;
  };
  if (form == "handle") {
    // A handle is a slot and generation pair that has meaning only in the running process, so it
    // is accepted only where the context allows it.
    if (!ctx.allowHandles || !idValue.is_array() || idValue.size() != 2) {
      ctx.Error("raw handles are only written inside clones");
      return false;
    }
    Object* object = ObjectTable::Lookup(idValue[0].get<uint32_t>(), idValue[1].get<uint32_t>());
    if (!assign(object)) return mismatch(*object, "the referenced object");
    return true;
  }
  if (!idValue.is_string()) {
    ctx.Error("the id of a {\"" + form + "\": ...} reference must be a string, got " + JsonKindName(idValue));
    return false;
  }
  const std::string& id = idValue.get_ref<const std::string&>();
  if (form == "ref") {
    if (!ctx.allowLocalReferences) {
      ctx.Error("file-local reference '" + id +
                "' is not allowed here (data assets name other assets by {\"asset\": id})");
      return false;
    }
    // The target may stand later in the file, so the assignment is queued and true means only that
    // the form was valid. `assign` is captured by value because it runs after this function has
    // returned; whatever it points to must still be alive then.
    ctx.AddPendingReference(id, expectedType, [assign](Object& object) { return assign(&object); });
    return true;
  }
  if (form == "asset") {
    if (!ctx.assets) {
      ctx.Error("data asset '" + id + "' cannot be referenced here");
      return false;
    }
    // May load the asset at this point, which can lead back into this function for the references
    // of that asset.
    DataAsset* asset = ctx.assets->Find(id);
    if (!asset) {
      ctx.Error("data asset '" + id + "' does not exist or failed to load");
      return false;
    }
    if (!assign(asset)) return mismatch(*asset, "data asset '" + id + "'");
    return true;
  }
  if (form == "prefab") {
    if (!ctx.prefabs) {
      ctx.Error("prefab '" + id + "' cannot be referenced here");
      return false;
    }
    GameObject* root = ctx.prefabs->Get(id);
    if (!root) {
      ctx.Error("prefab '" + id + "' does not exist or failed to load");
      return false;
    }
    if (!assign(root)) return mismatch(*root, "prefab '" + id + "'");
    return true;
  }
  ctx.Error("unknown reference form \"" + form + "\" (use ref, asset or prefab)");
  return false;
}

// Tries the forms from most to least local: an id in the same output, a data asset's id, a raw
// handle, a prefab's id. The order matters, because an object that is itself being written must
// stay a "ref" or the copy would point back at the source.
void WriteReference(Json& out, const Object* object, WriteContext& ctx) {
  if (!object) {
    out = nullptr;
    return;
  }
  auto local = ctx.localIds.find(object);
  if (local != ctx.localIds.end()) {
    out = Json::object({{"ref", local->second}});
    return;
  }
  // An asset without an id cannot be found again by Find, so it goes on to the later forms.
  if (auto* asset = dynamic_cast<const DataAsset*>(object); asset && !asset->AssetId().empty()) {
    out = Json::object({{"asset", asset->AssetId()}});
    return;
  }
  // Comes before the prefab search, so in a context that allows handles a prefab root is written
  // as a handle too.
  if (ctx.allowHandles) {
    out = Json::object({{"handle", Json::array({object->Slot(), object->Generation()})}});
    return;
  }
  if (auto* go = dynamic_cast<const GameObject*>(object)) {
    // Writing can happen without a current world or a prefab library; either case falls through to
    // the warning and null.
    if (World* world = World::CurrentOrNull()) {
      if (auto* prefabs = world->GetSystem<PrefabLibrary>()) {
        if (const std::string* id = prefabs->IdOf(*go)) {
          out = Json::object({{"prefab", *id}});
          return;
        }
      }
    }
  }
  Log::Warning("reference to '{}' lies outside what is written; written as null", object->GetName());
  out = nullptr;
}

// ------------------------------------------------------------ persistent calls

bool ReadPersistentCalls(const Json& value, std::vector<PersistentCall>& calls, size_t eventArgumentCount,
                         LoadContext& ctx) {
  // Null means no calls. Otherwise the list is replaced, and each entry is checked even after an
  // error so that one load reports as many faults as possible.
  if (value.is_null()) {
    calls.clear();
    return true;
  }
  if (!value.is_array()) {
    ctx.Error("expected a list of calls [{\"target\": .., \"operation\": ..}], got " + JsonKindName(value));
    return false;
  }
  calls.clear();
  // Sized in full before any entry is read, because the callbacks below keep pointers to the
  // elements. Growing or moving the elements before queued references are resolved would leave
  // those pointers dangling.
  calls.resize(value.size());
  bool ok = true;
  for (size_t i = 0; i < value.size(); ++i) {
    FieldScope scope(ctx, i);
    const Json& entry = value[i];
    PersistentCall& call = calls[i];
    if (!entry.is_object()) {
      ctx.Error("expected a call object, got " + JsonKindName(entry));
      ok = false;
      continue;
    }
    // Counts the argument keys seen. Each of them also sets the mode, so with two of them the last
    // one read would win; the check after the loop turns that into an error.
    int arguments = 0;
    for (const auto& [key, item] : entry.items()) {
      FieldScope keyScope(ctx, key);
      if (key == "target") {
        PersistentCall* target = &call;
        // Until the target is resolved the call carries the id text as its name, for instance
        // "door" for {"ref": "door"}, and "?" when there is none. The callback replaces it with
        // the object's own name, so an unresolved target can still be identified.
        const std::string label = item.is_object() && item.size() == 1 && item.begin()->is_string()
                                      ? item.begin()->get<std::string>()
                                      : std::string("?");
        call.targetName = label;
        ok = ReadReference(
                 item, "Object",
                 [target](Object* object) {
                   target->target = object;
                   if (object) target->targetName = object->GetName();
                   return true;
                 },
                 ctx) &&
             ok;
      } else if (key == "operation") {
        ok = Codec<std::string>::Read(item, call.operation, ctx) && ok;
      } else if (key == "bool") {
        call.mode = PersistentArgumentMode::Bool;
        ++arguments;
        ok = Codec<bool>::Read(item, call.boolArgument, ctx) && ok;
      } else if (key == "int") {
        call.mode = PersistentArgumentMode::Int;
        ++arguments;
        ok = Codec<int>::Read(item, call.intArgument, ctx) && ok;
      } else if (key == "float") {
        call.mode = PersistentArgumentMode::Float;
        ++arguments;
        ok = Codec<float>::Read(item, call.floatArgument, ctx) && ok;
      } else if (key == "string") {
        call.mode = PersistentArgumentMode::String;
        ++arguments;
        ok = Codec<std::string>::Read(item, call.stringArgument, ctx) && ok;
      } else if (key == "object") {
        call.mode = PersistentArgumentMode::Object;
        ++arguments;
        ok = Codec<Ref<Object>>::Read(item, call.objectArgument, ctx) && ok;
      } else if (key == "dynamic") {
        bool dynamic = false;
        ok = Codec<bool>::Read(item, dynamic, ctx) && ok;
        // "dynamic": false counts as no argument, so it may stand beside another argument key.
        if (dynamic) {
          ++arguments;
          call.mode = PersistentArgumentMode::Dynamic;
          // The one argument of the event is what gets passed on, so an event with none or with
          // several cannot use this mode.
          if (eventArgumentCount != 1) {
            ctx.Error("\"dynamic\" passes the event's argument on, but this event has " +
                      std::to_string(eventArgumentCount) + " arguments");
            ok = false;
          }
        }
      } else {
        ctx.Warning("unknown key of a call; ignored");
      }
    }
    // "target" needs to be present but may be null, whereas an empty operation is as bad as a
    // missing one.
    if (!entry.contains("target") || call.operation.empty()) {
      ctx.Error("a call needs a \"target\" and an \"operation\"");
      ok = false;
    }
    if (arguments > 1) {
      ctx.Error("a call takes at most one argument");
      ok = false;
    }
  }
  return ok;
}

// Writes the target, the operation and at most one argument key, the one that belongs to the mode.
// Values held for other modes are dropped, which keeps the output within the one-argument rule of
// ReadPersistentCalls.
void WritePersistentCalls(Json& out, const std::vector<PersistentCall>& calls, WriteContext& ctx) {
  out = Json::array();
  for (const PersistentCall& call : calls) {
    Json entry = Json::object();
    WriteReference(entry["target"], call.target.Get(), ctx);
    entry["operation"] = call.operation;
    switch (call.mode) {
      case PersistentArgumentMode::None:
        break;
      case PersistentArgumentMode::Bool:
        entry["bool"] = call.boolArgument;
        break;
      case PersistentArgumentMode::Int:
        entry["int"] = call.intArgument;
        break;
      case PersistentArgumentMode::Float:
        // Goes through WriteFloatValue so that an infinite argument is written as text and can be
        // read back.
        WriteFloatValue(entry["float"], call.floatArgument);
        break;
      case PersistentArgumentMode::String:
        entry["string"] = call.stringArgument;
        break;
      case PersistentArgumentMode::Object:
        WriteReference(entry["object"], call.objectArgument.Get(), ctx);
        break;
      case PersistentArgumentMode::Dynamic:
        entry["dynamic"] = true;
        break;
    }
    out.push_back(std::move(entry));
  }
}

}  // namespace engine
