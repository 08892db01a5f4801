#pragma once
// A two-member target group of the rig: member 0 is the player's point,
// member 1 the target's. Changing the target recomputes the group at once,
// so a camera switched in the same frame frames the new pair.

#include "engine/camera/TargetGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class MyCameraTargetGroup : public engine::Component {
 public:
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::TargetGroup> selfTargetGroup;

  void Awake() override;

  virtual void ChangeTarget(engine::Transform* target);
  void InstantUpdateTargetGroup();

 protected:
  // Grows the rig's group to the two members it must have.
  engine::TargetGroup* EnsureTwoMembers();
};

}  // namespace game
