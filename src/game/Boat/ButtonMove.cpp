/*
 * Feeds the slider to the player's move stick as a left, right or zero turn on each update. A
 * press stops a running return; a release starts a coroutine that walks the slider to 0.5, where
 * SteerOf gives 0. ActiveButtonMove and DeactiveButtonMove swap the slider with the stick's own
 * object.
 */
#include "Boat/ButtonMove.h"

#include "HUD/JoystickBase.h"
#include "Human/BasicBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Slider.h"

namespace game {
namespace {
// Absorbs float rounding in the summed frame times, so a wait that comes to 0.019995 s still
// counts as a full 0.02 s step.
constexpr float kStepSlack = 1e-5f;
}

// Both bounds are strict, which leaves a dead zone around the middle: 0.7 gives 1, 0.3 gives -1,
// and 0.6 or 0.4 itself gives 0.
float ButtonMove::SteerOf(float value) {
  if (value > 0.6f) return 1.0f;
  if (value < 0.4f) return -1.0f;
  return 0.0f;
}

JoystickBase* ButtonMove::Stick() {
  // The HUD cannot name the stick inside the player's prefab: it takes the player's.
  if (!moveJoystick) {
    if (PlayerCharacter* p = engine::FindObjectOfType<PlayerCharacter>(); p && p->basicBehavior)
      moveJoystick = p->basicBehavior->moveJoystick;
  }
  return moveJoystick.Get();
}

void ButtonMove::ActiveButtonMove() {
  if (selfGameobject) selfGameobject->SetActive(true);
  if (moveJoyStickGameobject) moveJoyStickGameobject->SetActive(false);
}

void ButtonMove::DeactiveButtonMove() {
  if (selfGameobject) selfGameobject->SetActive(false);
  if (moveJoyStickGameobject) moveJoyStickGameobject->SetActive(true);
  // The stick must not keep the last turn once the slider is gone.
  if (JoystickBase* stick = moveJoystick.Get()) stick->input = {0, 0};
  // A return left running would go on driving the slider after the reset below.
  if (returnRoutine.IsRunning()) StopCoroutine(returnRoutine);
  returnRoutine = {};
  isLooping = false;
  if (slider) slider->SetValueWithoutNotify(0.5f);
}

void ButtonMove::Update() {
  if (!slider) return;
  temp_vector2 = {SteerOf(slider->GetValue()), 0.0f};
  if (JoystickBase* stick = Stick()) stick->input = temp_vector2;
}

void ButtonMove::OnPointerDown(engine::PointerEventData&) {
  if (returnRoutine.IsRunning()) StopCoroutine(returnRoutine);
  returnRoutine = {};
  isLooping = false;
}

void ButtonMove::OnPointerUp(engine::PointerEventData&) {
  // A second release must not start a second walk on the same slider.
  if (!slider || returnRoutine.IsRunning()) return;
  returnRoutine = StartCoroutine(ReturnToMiddle());
}

engine::Routine ButtonMove::ReturnToMiddle() {
  isLooping = true;
  isLeft = slider && slider->GetValue() < 0.5f;
  float pending = kReturnInterval;  // the first step at once
  for (;;) {
    engine::Slider* s = slider.Get();
    if (!s) break;
    bool done = false;
    // A long frame takes several steps at once: 0.05 s pending gives two steps and carries 0.01 s
    // over.
    while (pending >= kReturnInterval - kStepSlack) {
      pending -= kReturnInterval;
      const float value = s->GetValue();
      if (value == 0.5f) {
        done = true;
        break;
      }
      const float next = value > 0.5f ? value - kReturnStep : value + kReturnStep;
      // A step that reaches or crosses the middle is set to exactly 0.5, so the walk ends instead
      // of swinging around it: 0.75 goes to 0.65, 0.55 and then 0.5.
      if ((value > 0.5f && next <= 0.5f) || (value < 0.5f && next >= 0.5f)) {
        s->SetValue(0.5f);
        done = true;
        break;
      }
      s->SetValue(next);
    }
    if (done) break;
    co_await engine::NextFrame{};
    pending += engine::Time::DeltaTime();
  }
  isLooping = false;
  returnRoutine = {};
}

void ButtonMove::Describe(engine::TypeBuilder<ButtonMove>& type) {
  type.Field("selfGameobject", &ButtonMove::selfGameobject)
      .Field("moveJoyStickGameobject", &ButtonMove::moveJoyStickGameobject)
      .Field("slider", &ButtonMove::slider)
      .Field("moveJoystick", &ButtonMove::moveJoystick);
}

}  // namespace game
