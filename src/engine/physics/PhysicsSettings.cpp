#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/LayerMask.h"

namespace engine {
namespace {

bool ParseLayer(const nlohmann::json& value, int& layer) {
  if (value.is_number_integer()) {
    layer = value.get<int>();
  } else if (value.is_string()) {
    layer = LayerMask::NameToLayer(value.get<std::string>());
  } else {
    return false;
  }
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
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadFromJsonText(text.str(), path, error);
}

bool PhysicsSettings::LoadFromJsonText(const std::string& text, const std::string& sourceName, std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = sourceName + ": not a JSON object";
    return false;
  }
  PhysicsSettings next = *this;
  if (auto it = doc.find("gravity"); it != doc.end()) {
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
      error = sourceName + ": field 'gravity' must be an array of three numbers";
      return false;
    }
    next.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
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
      next.IgnoreLayerCollision(a, b, true);
    }
  }
  *this = next;
  return true;
}

}  // namespace engine
