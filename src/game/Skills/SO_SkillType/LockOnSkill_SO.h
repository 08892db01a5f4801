#pragma once
// Aiming by touch: game time slows while the player touches a target on
// screen, and the receiver is told the direction from the skill to the point
// touched. However the wait ends (a touch, its time running out, the host
// switched off or destroyed with its scene, the use cancelled, the user
// dead), game time runs at full speed again.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

class EntityBase;
class ILockOnReceiver;

class LockOnSkill_SO : public SkillTypeBase_SO {
 public:
  static void Describe(engine::TypeBuilder<LockOnSkill_SO>& type);
  static constexpr float kStep = 0.02f;
  static constexpr float kSlowStep = 0.06f;
  static constexpr float kSlowFloor = 0.16f;
  static constexpr float kSlowScale = 0.1f;
  static constexpr float kSlowLength = 0.3f;

  // What a touch may hit.
  engine::LayerMask LockOnLayer;
  engine::WaitForSeconds WFS_WaitClick{kStep};
  engine::WaitForSeconds WFS_WaitSlowtime{kStep};
  float max_time_slow = 7.01f;

  engine::Vector3 GetLockOnDirection(const EntityBase* source, const EntityBase* targeted_entity) const;
  // Starts the wait on `host`, the receiver's component, which runs it.
  void CallCursorDirection(engine::Transform* skill_transform, ILockOnReceiver* receiver,
                           engine::Component* host) const;
  engine::Routine WaitForClickToCollider(engine::Ref<engine::Transform> skill_transform, ILockOnReceiver* receiver,
                                         engine::Ref<engine::Component> host) const;
  engine::Routine SlowDownTime() const;

  std::string MissingNeed() const override;

 private:
  engine::Routine SlowDownTimeUntil(std::shared_ptr<bool> over) const;
};

}  // namespace game
