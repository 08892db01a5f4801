#pragma once
// An enemy's locomotion. The navigation agent walks it; this moves it only
// while a knock-back of one of the plain force modes has the agent switched
// off, applies gravity, and gives the agent back on landing. Stepped in
// fixed steps of 1/60 s over the game time that passed, so a push and a
// fall cover the same ground at any frame length.

#include "Human/MoveBehaviour.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class EnemyMoveBehaviour : public MoveBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EnemyMoveBehaviour>& type);

  bool isOldForceMode = false;
  bool isDoneSetValue = false;
  bool isImmuGravity = false;

  void LocalLateUpdate() override;
  // One fixed step: the knock-back movement, then gravity and landing.
  void EnemyStep(float dt);

 private:
  float pendingEnemyTime_ = 0.0f;
};

}  // namespace game
