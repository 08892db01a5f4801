#pragma once
// The occluder volume: a trigger spanning the stretch from the camera pivot
// back to the camera (its local z scale is the camera distance). Props that
// stand in it fade until they leave.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace game {

class SelectAndLockTarget;

class CameraTransparentObject final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<CameraTransparentObject>& type);
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<SelectAndLockTarget> selectAndLockTarget;
  engine::Vector3 temp_scale{1, 1, 1};

  void Awake() override;
  // Local scale z = z, x and y kept.
  void ChangeLongSize(float z);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
