#pragma once
// The steering slider that stands in for the move stick while the player rides:
// above 0.6 is a full right turn, below 0.4 a full left one. Let go, it walks
// back to the middle in steps of 0.1, one per 0.02 s of game time.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Slider;
}

namespace game {

class JoystickBase;

class ButtonMove final : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  // After the headless stick wrote the keys and before the behaviour manager reads the stick.
  static constexpr int kExecutionOrder = -150;
  static constexpr float kReturnStep = 0.1f;
  static constexpr float kReturnInterval = 0.02f;
  static void Describe(engine::TypeBuilder<ButtonMove>& type);

  engine::Ref<engine::GameObject> selfGameobject;
  engine::Ref<engine::GameObject> moveJoyStickGameobject;
  engine::Ref<engine::Slider> slider;
  engine::Ref<JoystickBase> moveJoystick;
  engine::Vector2 temp_vector2{0, 0};
  bool isLooping = false;
  bool isLeft = false;

  void ActiveButtonMove();
  void DeactiveButtonMove();
  // The turn input the slider's value stands for: 1, -1 or 0.
  static float SteerOf(float value);

  void Update() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  bool IsReturning() const { return returnRoutine.IsRunning(); }

 private:
  engine::Routine ReturnToMiddle();
  JoystickBase* Stick();

  engine::CoroutineHandle returnRoutine;
};

}  // namespace game
