/*
 * Keeps a target group at two members or more and recomputes it whenever the second one changes.
 */
#include "Camera/MyCameraTargetGroup.h"

#include "engine/core/GameObject.h"

namespace game {

void MyCameraTargetGroup::Awake() {
  selfTransform = &GetTransform();
  // A group assigned beforehand is kept; the lookup just fills an empty reference.
  if (!selfTargetGroup) selfTargetGroup = GetGameObject().GetComponent<engine::TargetGroup>();
}

engine::TargetGroup* MyCameraTargetGroup::EnsureTwoMembers() {
  engine::TargetGroup* group = selfTargetGroup.Get();
  // Null here makes ChangeTarget do nothing.
  if (!group) return nullptr;
  while (group->targets.size() < 2) group->targets.push_back(engine::TargetGroupMember{});
  return group;
}

void MyCameraTargetGroup::ChangeTarget(engine::Transform* target) {
  if (engine::TargetGroup* group = EnsureTwoMembers()) {
    group->targets[1].target = target;
    group->DoUpdate();
  }
}

void MyCameraTargetGroup::InstantUpdateTargetGroup() {
  if (engine::TargetGroup* group = selfTargetGroup.Get()) group->DoUpdate();
}

}  // namespace game
