#pragma once
// A windmill whose blade turns at a steady rate, stepped with the physics.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class Transform;
}

namespace game {

class WindmillRoll final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WindmillRoll>& type);
  engine::Ref<engine::Transform> windmill_blade;
  float rotate_speed = 5.0f;  // degrees per second

  void FixedUpdate() override;
};

}  // namespace game
