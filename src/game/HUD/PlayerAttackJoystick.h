#pragma once
// The attack button. The normal attack fires on the release, after the
// auto-targeting chose a target and soft-locked it, so the attack turns
// toward that target. A press while the attack cools down plays the press
// only; the release still targets and hands the attack to the runtime.

#include "HUD/Joystick.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"

namespace game {

class MoveToTarget;
class NearPlayerAttack;

class PlayerAttackJoystick : public Joystick {
 public:
  static void Describe(engine::TypeBuilder<PlayerAttackJoystick>& type);
  static constexpr float kCastingHoldSeconds = 0.4f;

  engine::Vector2 fixedPosition{0, 0};
  engine::Ref<NearPlayerAttack> nearPlayerAttack;
  engine::Ref<MoveToTarget> move_to_target;
  float startTime = 0.0f;

  using Joystick::OnPointerUp;
  void FirstFrameSetUp() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace game
