/*
 * Fills the task registry with the built-in variable kinds and task types. Each variable kind
 * pairs a name with a decoder that turns JSON into a typed value, or returns false with a message
 * in `error`. Task types are registered under a name, and those with settings chain their fields
 * on by member pointer. The object kinds share DecodeRef, which finds objects through the resolver
 * in the caller's context.
 */
#include "engine/ai/Cooldown.h"
#include "engine/ai/Inverter.h"
#include "engine/ai/Parallel.h"
#include "engine/ai/RandomSelector.h"
#include "engine/ai/RandomSequence.h"
#include "engine/ai/Repeater.h"
#include "engine/ai/ReturnFailure.h"
#include "engine/ai/ReturnSuccess.h"
#include "engine/ai/Selector.h"
#include "engine/ai/Sequence.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/ai/UntilFailure.h"
#include "engine/ai/UntilSuccess.h"
#include "engine/core/LayerMask.h"
#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <limits>

namespace engine {
namespace {

using json = nlohmann::json;

// Null clears the reference before the resolver is looked at, so an object variable set to null
// decodes even where no resolver exists.
template <class T>
bool DecodeRef(const json& j, Ref<T>& out, const VariableDecodeContext& context, std::string& error) {
  if (j.is_null()) {
    out.Reset();
    return true;
  }
  if (!context.resolveObject) {
    error = "object references are only resolved inside scene data; use null here";
    return false;
  }
  Object* object = context.resolveObject(j);
  // The cast also gives null for a null object, so one check covers both a reference that resolved
  // to nothing and one of the wrong type.
  T* typed = dynamic_cast<T*>(object);
  if (!typed) {
    error = fmt::format("reference {} does not name an object of the right type", j.dump());
    return false;
  }
  out = Ref<T>(typed);
  return true;
}

// The list is filled in place: when an item fails, `out` holds the items decoded before it. Null
// items stay in the list as empty references, and an empty array gives an empty list.
template <class T>
bool DecodeRefList(const json& j, std::vector<Ref<T>>& out, const VariableDecodeContext& context, std::string& error) {
  if (!j.is_array()) {
    error = "expected an array of references";
    return false;
  }
  out.clear();
  for (const json& item : j) {
    Ref<T> ref;
    if (!DecodeRef(item, ref, context, error)) return false;
    out.push_back(ref);
  }
  return true;
}

}  // namespace

void TaskRegistry::RegisterBuiltins() {
  RegisterVariableKind<bool>("Bool", [](const json& j, bool& out, const VariableDecodeContext&, std::string& error) {
    // The comma expression sets the message and then yields false; the decoders below use the same
    // form.
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
  });
  RegisterVariableKind<int>("Int", [](const json& j, int& out, const VariableDecodeContext&, std::string& error) {
    // A number written as 3.0 is refused here, since the parser stores it as floating point.
    if (!j.is_number_integer()) return error = "expected an integer", false;
    if (!JsonToInteger(j, out)) return error = fmt::format("{} is out of range for an integer", j.dump()), false;
    return true;
  });
  RegisterVariableKind<float>("Float", [](const json& j, float& out, const VariableDecodeContext&, std::string& error) {
    if (!j.is_number()) return error = "expected a number", false;
    // A value such as 1e300 is a valid JSON number but has no finite float, hence the separate
    // message.
    if (!JsonToFloat(j, out)) return error = fmt::format("{} is beyond the range of a float", j.dump()), false;
    return true;
  });
  RegisterVariableKind<std::string>(
      "String", [](const json& j, std::string& out, const VariableDecodeContext&, std::string& error) {
        if (!j.is_string()) return error = "expected a string", false;
        out = j.get<std::string>();
        return true;
      });
  RegisterVariableKind<Vector3>(
      "Vector3", [](const json& j, Vector3& out, const VariableDecodeContext&, std::string& error) {
        // An array needs exactly three items, while an object may carry other keys beside x, y and
        // z.
        const bool list = j.is_array() && j.size() == 3;
        const bool named = j.is_object() && j.contains("x") && j.contains("y") && j.contains("z");
        if (list || named) {
          // Decoding into a local leaves `out` unchanged when a later component fails.
          Vector3 v;
          if (!JsonToFloat(list ? j[0] : j["x"], v.x) || !JsonToFloat(list ? j[1] : j["y"], v.y) ||
              !JsonToFloat(list ? j[2] : j["z"], v.z)) {
            return error = "expected [x, y, z] of numbers within a float's range", false;
          }
          out = v;
          return true;
        }
        error = "expected [x, y, z] or {\"x\", \"y\", \"z\"}";
        return false;
      });
  RegisterVariableKind<LayerMask>(
      "LayerMask", [](const json& j, LayerMask& out, const VariableDecodeContext&, std::string& error) {
        if (j.is_number_integer()) {
          // Read as 64 bits so that signed and unsigned spellings of a mask both fit: -1 and
          // 4294967295 are accepted, 4294967296 is not.
          int64_t bits = 0;
          if (!JsonToInteger(j, bits) || bits < std::numeric_limits<int32_t>::min() ||
              bits > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
            return error = fmt::format("layer mask {} does not fit 32 bits", j.dump()), false;
          }
          // Going through uint32_t keeps the bit pattern, so 4294967295 and -1 give the same mask
          // with all 32 bits set.
          out = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(bits)));
          return true;
        }
        if (j.is_array()) {
          int32_t value = 0;
          for (const json& name : j) {
            // An item that is not a string takes the same -1 path as an unknown name.
            const int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
            if (layer < 0) return error = fmt::format("unknown layer {}", name.dump()), false;
            // Layers 0 and 3 give 1 | 8 = 9. Repeated names change nothing, and an empty array
            // gives mask 0. The shift is unsigned because layer 31 lands on the sign bit.
            value |= static_cast<int32_t>(1u << layer);
          }
          out = LayerMask(value);
          return true;
        }
        error = "expected a mask value or an array of layer names";
        return false;
      });
  RegisterVariableKind<Ref<GameObject>>("GameObject", DecodeRef<GameObject>);
  RegisterVariableKind<Ref<Transform>>("Transform", DecodeRef<Transform>);
  RegisterVariableKind<std::vector<Ref<GameObject>>>("GameObjectList", DecodeRefList<GameObject>);
  RegisterVariableKind<std::vector<Ref<Transform>>>("TransformList", DecodeRefList<Transform>);

  Register<Sequence>("Sequence");
  Register<Selector>("Selector");
  Register<Parallel>("Parallel");
  // Both fields are inherited from RandomOrder, so these member pointers belong to that base class
  // and not to RandomSelector.
  Register<RandomSelector>("RandomSelector")
      .Field("seed", &RandomSelector::seed)
      .Field("useSeed", &RandomSelector::useSeed);
  Register<RandomSequence>("RandomSequence")
      .Field("seed", &RandomSequence::seed)
      .Field("useSeed", &RandomSequence::useSeed);
  Register<Inverter>("Inverter");
  // Only settings become fields; the run counter is private state that OnStart clears.
  Register<Repeater>("Repeater")
      .Field("count", &Repeater::count)
      .Field("repeatForever", &Repeater::repeatForever)
      .Field("endOnFailure", &Repeater::endOnFailure);
  Register<UntilFailure>("UntilFailure");
  Register<UntilSuccess>("UntilSuccess");
  Register<ReturnSuccess>("ReturnSuccess");
  Register<ReturnFailure>("ReturnFailure");
  Register<Cooldown>("Cooldown").Field("duration", &Cooldown::duration);
}

}  // namespace engine
