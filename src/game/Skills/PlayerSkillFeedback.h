#pragma once
// What a skill gives only when its user is the player: its sounds and the
// shake of the live combat camera. Computer-driven users play the same skills
// silently and without shakes, so every call here is a no-op for them.

#include "Sound/SoundID.h"
#include "engine/math/Vector3.h"

namespace game {

class EntityBase;
class PlayerCharacter;

class PlayerSkillFeedback {
 public:
  // The user as the player, or null for any other user.
  static PlayerCharacter* AsPlayer(EntityBase* user);

  static void PlaySound(EntityBase* user, SoundID id, const engine::Vector3& position);
  static void PlayHitSound(EntityBase* user, SoundID id, const engine::Vector3& position);
  static void PlayPunchHitSound(EntityBase* user, const engine::Vector3& position);
  static void ShakeCamera(EntityBase* user, float intensity, float time);
};

}  // namespace game
