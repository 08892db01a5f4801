#pragma once
// World-wide physics settings: gravity, whether queries report triggers by
// default, and the layer collision matrix. Loaded from
// content/settings/physics.json; each world's physics starts from a copy of
// PhysicsSettings::Default().

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class PhysicsSettings {
 public:
  PhysicsSettings() { Reset(); }

  // The settings new worlds start from (the app loads the file into it once).
  static PhysicsSettings& Default();

  // Gravity (0, -9.81, 0), queries hit triggers, every layer pair collides.
  void Reset();

  Vector3 gravity;
  bool queriesHitTriggers = true;
  // A layer changed at run time moves a collider's pairs on its next move; the
  // matrix itself applies to every test from the next one on.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool LayersCollide(int layerA, int layerB) const {
    return layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32 && ((masks_[layerA] >> layerB) & 1u) != 0;
  }
  // Layers that collide with `layer`, as a mask.
  uint32_t CollisionMask(int layer) const { return (layer >= 0 && layer < 32) ? masks_[layer] : 0u; }

  // {"gravity": [x, y, z], "queriesHitTriggers": bool,
  //  "ignoreLayerCollisions": [["Player", "Water"], [8, 9], ...]}
  // Layers are names (project layers) or numbers. Every field is optional; on
  // error nothing is changed and `error` names the file and field.
  bool LoadFromFile(const std::string& path, std::string& error);
  bool LoadFromJsonText(const std::string& text, const std::string& sourceName, std::string& error);

 private:
  std::array<uint32_t, 32> masks_{};
};

}  // namespace engine
