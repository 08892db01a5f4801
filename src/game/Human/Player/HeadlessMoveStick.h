#pragma once
// The movement stick of a run without a screen: the arrow keys (or WASD) push
// it to its edge, and the jump key presses the jump button. Headless runs and
// their input scripts steer the player through it. While no key is held it
// passes on the on-screen movement stick, so scripted touches on the HUD
// steer the player too (a player placed from its prefab cannot name the
// scene's HUD: it takes the loaded movement stick when none is set).

#include "HUD/JoystickBase.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class MoveBehaviour;

class HeadlessMoveStick final : public JoystickBase {
 public:
  // Before the behaviour manager reads the stick in the same frame.
  static constexpr int kExecutionOrder = -200;
  static void Describe(engine::TypeBuilder<HeadlessMoveStick>& type);
  engine::Ref<MoveBehaviour> jumpTarget;
  engine::Ref<JoystickBase> screenStick;

  void Start() override;
  void Update() override;
};

}  // namespace game
