#include "Human/Player/PlayerCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerCharacter::EntityStart() {
  IsPlayer = true;
  FindSceneLinks();
}

void PlayerCharacter::FindSceneLinks() {
  if (!playerItemBagManager) playerItemBagManager = engine::FindObjectOfType<PlayerItemBagManager>();
  if (!playerWeaponBag) playerWeaponBag = engine::FindObjectOfType<DontDestroyPlayerWeaponBag>();
  if (!spawn_locats) spawn_locats = engine::FindObjectOfType<AllLocations>();
  if (!questTracker) questTracker = engine::FindObjectOfType<QuestTracker>();
  if (!playerExpManager) playerExpManager = engine::FindObjectOfType<PlayerExpManager>();
  if (!virtual_cameras) virtual_cameras = engine::FindObjectOfType<SelectAndLockTarget>();
  // The sound banks live with the scene's sound objects, not on the player.
  if (!player_sound_player) player_sound_player = engine::FindObjectOfType<PlayerSoundPlayer>();
  if (!player_hit_sound_player) player_hit_sound_player = engine::FindObjectOfType<PlayerHitSoundPlayer>();
}

void PlayerCharacter::Describe(engine::TypeBuilder<PlayerCharacter>& type) {
  type.Base<EntityBase>()
      .Field("playerItemBagManager", &PlayerCharacter::playerItemBagManager)
      .Field("playerWeaponBag", &PlayerCharacter::playerWeaponBag)
      .Field("spawn_locats", &PlayerCharacter::spawn_locats)
      .Field("questTracker", &PlayerCharacter::questTracker)
      .Field("playerExpManager", &PlayerCharacter::playerExpManager)
      .Field("virtual_cameras", &PlayerCharacter::virtual_cameras)
      .Field("player_sound_player", &PlayerCharacter::player_sound_player)
      .Field("player_hit_sound_player", &PlayerCharacter::player_hit_sound_player);
}

}  // namespace game
