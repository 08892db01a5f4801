/*
 * Routes sounds and camera shakes to the player's own components. Each call first passes its user
 * through AsPlayer, then follows the pointers it needs and quietly stops at the first null one, so
 * callers need no checks of their own.
 */
#include "Skills/PlayerSkillFeedback.h"

#include "Camera/MyVirtualCameraBase.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/VirtualCameraShake.h"
#include "Human/Player/PlayerCharacter.h"
#include "Sound/PlayerHitSoundPlayer.h"
#include "Sound/PlayerSoundPlayer.h"

namespace game {

PlayerCharacter* PlayerSkillFeedback::AsPlayer(EntityBase* user) {
  // The flag alone is not enough: an entity that sets it but is no PlayerCharacter still comes out
  // as null from the cast below.
  if (!user || !user->IsPlayer) return nullptr;
  return dynamic_cast<PlayerCharacter*>(user);
}

void PlayerSkillFeedback::PlaySound(EntityBase* user, SoundID id, const engine::Vector3& position) {
  PlayerCharacter* player = AsPlayer(user);
  if (PlayerSoundPlayer* sounds = player ? player->player_sound_player.Get() : nullptr) {
    sounds->PlayPlayerAudio(static_cast<int>(id), position);
  }
}

void PlayerSkillFeedback::PlayHitSound(EntityBase* user, SoundID id, const engine::Vector3& position) {
  PlayerCharacter* player = AsPlayer(user);
  if (PlayerHitSoundPlayer* sounds = player ? player->player_hit_sound_player.Get() : nullptr) {
    sounds->PlayPlayerHitAudio(static_cast<int>(id), position);
  }
}

void PlayerSkillFeedback::PlayPunchHitSound(EntityBase* user, const engine::Vector3& position) {
  PlayerCharacter* player = AsPlayer(user);
  if (PlayerHitSoundPlayer* sounds = player ? player->player_hit_sound_player.Get() : nullptr) {
    // Takes no sound id, unlike the two methods above: the choice is left to the hit sound player.
    sounds->PlayRandPunchHitAudio(position);
  }
}

void PlayerSkillFeedback::ShakeCamera(EntityBase* user, float intensity, float time) {
  PlayerCharacter* player = AsPlayer(user);
  SelectAndLockTarget* cameras = player ? player->virtual_cameras.Get() : nullptr;
  // Looked up on each call, so a delayed shake goes to the camera that is current when it fires,
  // not when the skill began.
  MyVirtualCameraBase* live = cameras ? cameras->GetCurrentVirtualCamera() : nullptr;
  if (VirtualCameraShake* shake = live ? live->cameraShake.Get() : nullptr) shake->ShakeCamera(intensity, time);
}

}  // namespace game
