#pragma once
// The player-like enemy's locomotion. Its horizontal movement comes only from
// its AI (MoveToDiretion); late in each frame this applies gravity, landing
// and the water effects the way the player's locomotion does, with the
// player's sound banks heard at the enemy's position. Stepped in fixed steps
// of 1/60 s over the game time that passed, so a fall is the same at any
// frame length.

#include "Human/MoveBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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
  // One fixed step of gravity, landing and water.
  void GravityStep(float dt);

 private:
  PlayerSoundPlayer* Sounds() const;
  engine::Vector3 SoundAt() const;
  void Land(bool onGround, bool inWater);
  engine::Routine Splash();

  engine::CoroutineHandle splash_;
  engine::WaitForSeconds WFS_splash_{kSplashInterval};
  float pending_ = 0.0f;
  // The AI moved the controller this frame (and with it the fall).
  bool movedThisFrame_ = false;
};

}  // namespace game
