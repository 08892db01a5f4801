#pragma once
// The player-like enemy's locomotion. Its horizontal movement comes only from
// its AI (MoveToDiretion); late in each frame the move behaviour's jump step
// applies gravity, landing and the water effects as for the player, with the
// player's sound banks heard at the enemy's position and every landing on
// ground heard as dirt. Stepped in fixed steps of 1/60 s over the game time
// that passed, so a fall is the same at any frame length.

#include "Human/MoveBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

namespace game {

class PlayerEnemyEntityBase;
class PlayerSoundPlayer;

class EnemyPlayerMoveBehaviour : public MoveBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EnemyPlayerMoveBehaviour>& type);

  engine::Ref<PlayerEnemyEntityBase> enemy_playerCharacter;

  // Moves the controller by `direction` plus the fall over `deltaTime`.
  void MoveToDiretion(const engine::Vector3& direction, float deltaTime);
  // A jump on request; refused while stunned or out of jumps.
  void EnemyPlayerJump();
  void JumpAction();

  void LocalLateUpdate() override;

 protected:
  PlayerSoundPlayer* SoundPlayer() const override;
  // No ground kinds under an enemy: it always lands on dirt.
  LandType LandingGround() const override { return LandType::Dirt; }
  int JumpLockCode() const override { return behaviourCode; }
  bool ShowsJumpAnimation() const override;

 private:
  float pending_ = 0.0f;
  // The AI moved the controller this frame (and with it the fall).
  bool movedThisFrame_ = false;
};

}  // namespace game
