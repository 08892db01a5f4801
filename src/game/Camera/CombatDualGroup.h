#pragma once
// The target group of one combat camera: player and target, and five markers
// in the group's space whose local positions are the camera's side offsets.

#include "Camera/MyCameraTargetGroup.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class CombatDualCamera;

class CombatDualGroup : public MyCameraTargetGroup {
 public:
  static void Describe(engine::TypeBuilder<CombatDualGroup>& type);

  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> left_offset_transform;
  engine::Ref<engine::Transform> right_offset_transform;
  engine::Ref<engine::Transform> sub_left_offset;
  engine::Ref<engine::Transform> sub_right_offset;
  engine::Ref<engine::Transform> mid_offset;
  engine::Ref<CombatDualCamera> dual_main_cam;
  bool isNearWeight = false;

  void Start() override;

  void ChangeTarget(engine::Transform* newTarget) override;
  void ChangeDoubleWeight(float w0, float w1);
  // The members' weights (0 when the group lacks the member).
  float Weight(int member) const;
};

}  // namespace game
