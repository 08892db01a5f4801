/*
 * Copies the player's local position onto the sky, so the two line up only if their parents share
 * the same space; an empty player reference is searched for again on each late update.
 */
#include "Environment/SkySphere.h"

#include "Human/Player/PlayerCharacter.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SkySphere::LateUpdate() {
  if (!player) player = engine::FindObjectOfType<PlayerCharacter>();
  const PlayerCharacter* p = player.Get();
  if (!p) return;
  engine::Transform& self = selfTransform ? *selfTransform : GetTransform();
  self.SetLocalPosition(p->GetTransform().GetLocalPosition());
}

void SkySphere::Describe(engine::TypeBuilder<SkySphere>& type) {
  type.Field("player", &SkySphere::player).Field("selfTransform", &SkySphere::selfTransform);
}

}  // namespace game
