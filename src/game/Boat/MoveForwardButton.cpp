/*
 * Passes throttle presses to the boat the player is riding and turns the fan image meanwhile.
 * Pointer events go to BoatButtonDown and BoatButtonUp, which set isRotateFan and call the boat's
 * ThrottleDown or ThrottleUp; TurnFan runs as a coroutine until that flag is cleared.
 */
#include "Boat/MoveForwardButton.h"

#include "Boat/BoatController.h"
#include "Camera/RotateHeadPos.h"
#include "Human/BasicBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {
constexpr float kStepSlack = 1e-5f;
}

BoatController* MoveForwardButton::MountedBoat() {
  if (!player) player = engine::FindObjectOfType<PlayerCharacter>();
  PlayerCharacter* p = player.Get();
  // Null when the player rides nothing, or rides a mount that is not a BoatController.
  return p ? dynamic_cast<BoatController*>(p->mouting_entity.Get()) : nullptr;
}

void MoveForwardButton::BoatButtonDown() {
  isRotateFan = true;
  // A quick press after a release can find the old coroutine still waiting for its next frame. It
  // sees the flag set again and goes on, so a second one, which would double the fan's speed, is
  // not started.
  if (!fanRoutine.IsRunning() && GetGameObject().ActiveInHierarchy()) fanRoutine = StartCoroutine(TurnFan());
  if (BoatController* boat = MountedBoat()) boat->ThrottleDown();
}

void MoveForwardButton::BoatButtonUp() {
  isRotateFan = false;
  BoatController* boat = MountedBoat();
  if (!boat) return;
  const BasicBehaviour* manager = player ? player->basicBehavior.Get() : nullptr;
  // With no behaviour manager the stick counts as centred.
  boat->ThrottleUp(manager ? manager->h : 0.0f, manager ? manager->v : 0.0f);
  if (RotateHeadPos* head = engine::FindObjectOfType<RotateHeadPos>()) {
    head->RotateHead(head->GetTransform().GetLocalRotation());
    head->isRotatingByButton = false;
  }
}

engine::Routine MoveForwardButton::TurnFan() {
  float pending = kFanInterval;  // the first turn at once
  while (isRotateFan) {
    // A long frame catches up: 0.05 s pending gives two turns and leaves 0.01 s.
    while (isRotateFan && pending >= kFanInterval - kStepSlack) {
      pending -= kFanInterval;
      if (fan_image) fan_image->Rotate(vector_rotate);
    }
    co_await engine::NextFrame{};
    pending += engine::Time::DeltaTime();
  }
  fanRoutine = {};
}

void MoveForwardButton::OnPointerDown(engine::PointerEventData&) { BoatButtonDown(); }
void MoveForwardButton::OnPointerUp(engine::PointerEventData&) { BoatButtonUp(); }

void MoveForwardButton::Describe(engine::TypeBuilder<MoveForwardButton>& type) {
  type.Field("player", &MoveForwardButton::player)
      .Field("selfButtonObject", &MoveForwardButton::selfButtonObject)
      .Field("fan_image", &MoveForwardButton::fan_image)
      .Field("vector_rotate", &MoveForwardButton::vector_rotate);
}

}  // namespace game
