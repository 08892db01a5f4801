#pragma once
// The player's entity. What the save step reads is here; the rest of the
// player (loading, placement, level-up reactions, respawn) joins it with the
// characters' own code.

#include "EntityBase.h"
#include "Environment/AllLocations.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "Inventory/PlayerItemBagManager.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerCharacter final : public EntityBase {
 public:
  static void Describe(engine::TypeBuilder<PlayerCharacter>& type);
  engine::Ref<PlayerItemBagManager> playerItemBagManager;
  engine::Ref<DontDestroyPlayerWeaponBag> playerWeaponBag;
  engine::Ref<AllLocations> spawn_locats;
  bool canGetFreeTicket = false;
  bool isGotFreeTicket = false;
};

}  // namespace game
