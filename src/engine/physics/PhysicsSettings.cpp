/*
 * Keeps the layer matrix as 32 rows of 32 bits, one row per layer, and fills the settings from
 * JSON. Loading goes from file text to parsed document to a working copy, which replaces the live
 * settings only after the fields present have passed their checks. The copy starts from the
 * current values, so fields left out keep them.
 */
#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/serialization/JsonText.h"

namespace engine {
namespace {

// Takes a whole number or a name; 8.0 is parsed as a float and so refused. `layer` may have been
// written even when the result is false.
bool ParseLayer(const nlohmann::json& value, int& layer) {
  if (value.is_number_integer()) {
    if (!JsonToInteger(value, layer)) return false;
  } else if (value.is_string()) {
    layer = LayerMask::NameToLayer(value.get<std::string>());
  } else {
    return false;
  }
  // One range check serves both forms, so a name whose lookup falls outside 0-31 is refused just
  // like a bad number.
  return layer >= 0 && layer < 32;
}

}  // namespace

PhysicsSettings& PhysicsSettings::Default() {
  static PhysicsSettings settings;
  return settings;
}

void PhysicsSettings::Reset() {
  gravity = {0.0f, -9.81f, 0.0f};
  queriesHitTriggers = true;
  masks_.fill(0xFFFFFFFFu);
}

void PhysicsSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  if (ignore) {
    // Both rows change so that the matrix stays symmetric and a lookup may start from either
    // layer. From full rows, (8, 9) turns row 8 into 0xFFFFFDFF and row 9 into 0xFFFFFEFF. The
    // unsigned 1u keeps the shift for layer 31 out of the sign bit.
    masks_[layerA] &= ~(1u << layerB);
    masks_[layerB] &= ~(1u << layerA);
  } else {
    masks_[layerA] |= 1u << layerB;
    masks_[layerB] |= 1u << layerA;
  }
}

bool PhysicsSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return !LayersCollide(layerA, layerB);
}

bool PhysicsSettings::LoadFromFile(const std::string& path, std::string& error) {
  Result<std::string> text = ReadRegularFile(path, path);
  if (!text) {
    error = text.Error();
    return false;
  }
  return LoadFromJsonText(*text, path, error);
}

bool PhysicsSettings::LoadFromJsonText(const std::string& text, const std::string& sourceName, std::string& error) {
  Result<nlohmann::json> parsed = ParseJsonSafely<nlohmann::json>(text, sourceName);
  if (!parsed) {
    error = parsed.Error();
    return false;
  }
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) {
    error = sourceName + ": not a JSON object";
    return false;
  }
  PhysicsSettings next = *this;
  if (auto it = doc.find("gravity"); it != doc.end()) {
    if (!it->is_array() || it->size() != 3 || !JsonToFloat((*it)[0], next.gravity.x) ||
        !JsonToFloat((*it)[1], next.gravity.y) || !JsonToFloat((*it)[2], next.gravity.z)) {
      error = sourceName + ": field 'gravity' must be an array of three numbers within a float's range";
      return false;
    }
  }
  if (auto it = doc.find("queriesHitTriggers"); it != doc.end()) {
    if (!it->is_boolean()) {
      error = sourceName + ": field 'queriesHitTriggers' must be true or false";
      return false;
    }
    next.queriesHitTriggers = it->get<bool>();
  }
  if (auto it = doc.find("ignoreLayerCollisions"); it != doc.end()) {
    if (!it->is_array()) {
      error = sourceName + ": field 'ignoreLayerCollisions' must be an array of layer pairs";
      return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& pair = (*it)[i];
      int a = -1;
      int b = -1;
      if (!pair.is_array() || pair.size() != 2 || !ParseLayer(pair[0], a) || !ParseLayer(pair[1], b)) {
        error = sourceName + ": field 'ignoreLayerCollisions[" + std::to_string(i) +
                "]' must be two known layer names or numbers 0-31";
        return false;
      }
      // Pairs are only added: those ignored before the load stay ignored, and an empty array
      // clears nothing. Call Reset() first to start from a full matrix.
      next.IgnoreLayerCollision(a, b, true);
    }
  }
  *this = next;
  return true;
}

}  // namespace engine
