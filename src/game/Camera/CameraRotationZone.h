#pragma once
// The ground-plane angle between the line from the player to the hard target
// and the line from the live combat group to the rendering camera. The combat
// cameras turn and change sides by it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

class CameraRotationZone : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraRotationZone>& type);

  engine::Ref<engine::Camera> main_camera;
  engine::Ref<engine::Transform> main_camera_transform;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> enemy;
  engine::Ref<engine::Transform> combat_dual_group;
  engine::Vector2 directionXZ1{0, 0};
  engine::Vector2 directionXZ2{0, 0};
  float angleBetweenLines = 0.0f;

  void Update() override;

  void InstantUpdateAngleBetween(engine::Transform* newEnemy);
  // Degrees, 0..180; 0 when either line has no length on the ground plane.
  static float GetAngleBetweenManually(const engine::Vector3& playerPos, const engine::Vector3& enemyPos,
                                       const engine::Vector3& cameraPos, const engine::Vector3& groupPos);

 private:
  void UpdateAngleBetween();
  engine::Transform* CameraTransform() const;
};

}  // namespace game
