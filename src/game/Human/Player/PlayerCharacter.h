#pragma once
// The player's entity. The shared entity rules are in EntityBase; loading,
// placement, level-up reactions and the player's respawn join it with the
// player's own code.

#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "Environment/AllLocations.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "Human/Player/PlayerExpManager.h"
#include "Inventory/PlayerItemBagManager.h"
#include "Quest/QuestTracker.h"
#include "Sound/PlayerHitSoundPlayer.h"
#include "Sound/PlayerSoundPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerCharacter final : public EntityBase {
 public:
  static void Describe(engine::TypeBuilder<PlayerCharacter>& type);
  engine::Ref<QuestTracker> questTracker;
  engine::Ref<PlayerExpManager> playerExpManager;
  engine::Ref<PlayerItemBagManager> playerItemBagManager;
  engine::Ref<DontDestroyPlayerWeaponBag> playerWeaponBag;
  engine::Ref<AllLocations> spawn_locats;
  bool canGetFreeTicket = false;
  bool isGotFreeTicket = false;
  engine::Ref<SelectAndLockTarget> virtual_cameras;
  engine::Ref<PlayerSoundPlayer> player_sound_player;
  engine::Ref<PlayerHitSoundPlayer> player_hit_sound_player;

  bool IsDeathObject() const override { return false; }
  // Loading the saved record and placing the player join this with the
  // player's own code.
  void EntityStart() override;

 private:
  // A player placed from its prefab cannot name the scene's managers in its
  // data: it takes the loaded ones the links leave empty.
  void FindSceneLinks();
};

}  // namespace game
