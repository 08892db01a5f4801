/*
 * Keeps the two-member target group that the combat cameras frame, with the player at index 0 and
 * the target at index 1. Start takes over members already there, ChangeTarget swaps the target,
 * and CombatDualCamera sets both weights through ChangeDoubleWeight as the distance ratio changes.
 */
#include "Camera/CombatDualGroup.h"

#include "Camera/CombatDualCamera.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CombatDualGroup::Describe(engine::TypeBuilder<CombatDualGroup>& type) {
  type.Field("selfTargetGroup", &CombatDualGroup::selfTargetGroup)
      .Field("left_offset_transform", &CombatDualGroup::left_offset_transform)
      .Field("right_offset_transform", &CombatDualGroup::right_offset_transform)
      .Field("sub_left_offset", &CombatDualGroup::sub_left_offset)
      .Field("sub_right_offset", &CombatDualGroup::sub_right_offset)
      .Field("mid_offset", &CombatDualGroup::mid_offset)
      .Field("dual_main_cam", &CombatDualGroup::dual_main_cam)
      .Field("isNearWeight", &CombatDualGroup::isNearWeight);
}

void CombatDualGroup::Start() {
  engine::TargetGroup* group = selfTargetGroup.Get();
  if (!group) return;
  // A group with one member sets only the player; the target then waits for ChangeTarget.
  if (group->targets.size() > 0) player = group->targets[0].target;
  if (group->targets.size() > 1) target = group->targets[1].target;
}

void CombatDualGroup::ChangeTarget(engine::Transform* newTarget) {
  // Comes first because the read of targets[0] below needs the group to have a member.
  MyCameraTargetGroup::ChangeTarget(newTarget);
  target = newTarget;
  // The player's point may be set only now in a group built by code.
  if (engine::TargetGroup* group = selfTargetGroup.Get(); group && !player) player = group->targets[0].target;
}

void CombatDualGroup::ChangeDoubleWeight(float w0, float w1) {
  // When this yields null, the weights are left as they are.
  if (engine::TargetGroup* group = EnsureTwoMembers()) {
    group->targets[0].weight = w0;
    group->targets[1].weight = w1;
  }
}

float CombatDualGroup::Weight(int member) const {
  engine::TargetGroup* group = selfTargetGroup.Get();
  // A missing group or an index out of range reads as 0, which a caller cannot tell from a real
  // weight of 0.
  if (!group || member < 0 || static_cast<size_t>(member) >= group->targets.size()) return 0.0f;
  return group->targets[static_cast<size_t>(member)].weight;
}

}  // namespace game
