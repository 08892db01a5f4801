/*
 * Keeps the link between a rider and its mount. MountObject sets it on both sides, MountLateUpdate
 * moves the rider to the seat while it holds, and UnmountObject clears it and starts the wait
 * during which boarding is refused. EntityStart clears IsPlayer, then hands over to the subclass's
 * MountableEntityStart.
 */
#include "Boat/MountableEntity.h"

#include "Human/Player/PlayerCharacter.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

engine::Transform& MountableEntity::Self() const { return selfTransform ? *selfTransform : GetTransform(); }

void MountableEntity::EntityStart() {
  IsPlayer = false;
  MountableEntityStart();
}

void MountableEntity::MountLateUpdate() {
  PlayerCharacter* rider = player.Get();
  if (!rider) return;
  // Without a playerLocation the rider is put at the mount's own position. Rotation is not touched
  // here.
  const engine::Transform& seat = playerLocation ? playerLocation->GetTransform() : Self();
  rider->GetTransform().SetPosition(seat.GetPosition());
}

void MountableEntity::MountObject(PlayerCharacter& rider) {
  // Refusal is silent: a caller can tell only by looking at player or the rider's mouting_entity
  // afterwards.
  if (!IsCanMountAgain) return;
  rider.mouting_entity = this;
  player = &rider;
}

void MountableEntity::UnmountObject(PlayerCharacter& rider) {
  rider.mouting_entity = nullptr;
  player = nullptr;
  IsCanMountAgain = false;
  // The lock must run out even while the mount itself is hidden, so the game
  // manager hosts the wait when there is one.
  engine::Component* host = DontDestroyGameManager::instance.Get();
  if (!host || !host->GetGameObject().ActiveInHierarchy()) host = this;
  // The callback may run on another host, so it holds a Ref and checks the mount again when the
  // wait ends.
  const engine::Ref<MountableEntity> self(this);
  mountAgainCall = host->CallAfter(kMountAgainDelay, [self] {
    if (MountableEntity* mount = self.Get()) mount->IsCanMountAgain = true;
  });
}

void MountableEntity::Describe(engine::TypeBuilder<MountableEntity>& type) {
  type.Base<EntityBase>()
      .Field("camera_script", &MountableEntity::camera_script)
      .Field("origin_parent", &MountableEntity::origin_parent)
      .Field("playerLocation", &MountableEntity::playerLocation)
      .Field("selfTransform", &MountableEntity::selfTransform)
      .Field("selfRigid", &MountableEntity::selfRigid)
      .Field("IsCanMountAgain", &MountableEntity::IsCanMountAgain);
}

}  // namespace game
