#pragma once
// Surface friction and bounce shared by colliders (one material, many colliders).

#include <memory>

#include "engine/core/Object.h"

namespace engine {

// How two colliders' values are merged; the higher-ranked mode of the two wins
// (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine : uint8_t { Average, Minimum, Multiply, Maximum };

class PhysicMaterial final : public Object {
 public:
  PhysicMaterial() = default;
  explicit PhysicMaterial(std::string name) { SetName(std::move(name)); }

  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace engine
