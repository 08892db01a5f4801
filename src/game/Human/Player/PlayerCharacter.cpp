#include "Human/Player/PlayerCharacter.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerCharacter::Describe(engine::TypeBuilder<PlayerCharacter>& type) {
  type.Base<EntityBase>()
      .Field("playerItemBagManager", &PlayerCharacter::playerItemBagManager)
      .Field("playerWeaponBag", &PlayerCharacter::playerWeaponBag)
      .Field("spawn_locats", &PlayerCharacter::spawn_locats)
      .Field("questTracker", &PlayerCharacter::questTracker)
      .Field("playerExpManager", &PlayerCharacter::playerExpManager);
}

}  // namespace game
