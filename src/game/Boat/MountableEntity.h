#pragma once
// A rideable entity: the rider is pinned to the seat, and after a dismount the
// mount refuses a new rider for 3 s so a tap meant to leave cannot board again.

#include "EntityBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class PlayerCharacter;

class MountableEntity : public EntityBase {
 public:
  static constexpr float kMountAgainDelay = 3.0f;
  static void Describe(engine::TypeBuilder<MountableEntity>& type);

  engine::Ref<engine::Component> camera_script;
  engine::Ref<engine::Transform> origin_parent;
  engine::Ref<engine::BoxCollider> playerLocation;  // its transform is the rider's seat
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::Rigidbody> selfRigid;
  engine::Ref<PlayerCharacter> player;  // the rider, null when none
  bool IsCanMountAgain = true;

  void EntityStart() override;
  virtual void MountableEntityStart() = 0;
  virtual void MountLateUpdate();
  virtual void MountObject(PlayerCharacter& rider);
  virtual void UnmountObject(PlayerCharacter& rider);

  bool IsMountLockPending() const { return mountAgainCall.IsRunning(); }

 protected:
  engine::Transform& Self() const;

 private:
  engine::CoroutineHandle mountAgainCall;
};

}  // namespace game
