#pragma once
// The floating movement stick and the skill buttons. The movement stick's pad
// jumps under the finger and hides on release. A skill button that can start
// its skill shows its range circle on the press; a casting skill starts at the
// press and ends on a release after more than 0.4 s, any other skill starts on
// the release. A press while the skill cools down or lacks mana shows nothing,
// but its release still hands the skill to the runtime, which refuses it or
// keeps it as the next to play.

#include "HUD/Joystick.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class MoveToTarget;

class VariableJoystick : public Joystick {
 public:
  static void Describe(engine::TypeBuilder<VariableJoystick>& type);
  // A casting skill released later than this is ended at once.
  static constexpr float kCastingHoldSeconds = 0.4f;

  engine::Vector2 fixedPosition{0, 0};
  int pointerID = -1;
  engine::Ref<engine::Image> normal_handle, holding_handle;
  float startTime = 0.0f;
  engine::Ref<MoveToTarget> move_to_target;

  using Joystick::OnPointerUp;
  void FirstFrameSetUp() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  void TakeHandleLook(const engine::Image* look);
};

}  // namespace game
