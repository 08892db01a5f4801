/*
 * Declares a HUD button that takes pointer presses, finds the boat through the player's current
 * mount and runs the fan as a coroutine. isRotateFan is the request and fanRoutine the running
 * loop, which ends by itself once the flag is cleared.
 */
#pragma once
// The boat's throttle: held, the boat gathers speed and the fan turns; let go,
// the boat coasts to a stop.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Transform;
}

namespace game {

class BoatController;
class PlayerCharacter;

class MoveForwardButton final : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
 public:
  static constexpr float kFanInterval = 0.02f;
  static void Describe(engine::TypeBuilder<MoveForwardButton>& type);

  // MountedBoat looks the player up in the scene when this is empty.
  engine::Ref<PlayerCharacter> player;
  engine::Ref<engine::GameObject> selfButtonObject;
  engine::Ref<engine::Transform> fan_image;
  bool isRotateFan = false;
  // Applied once per kFanInterval, not per second: 50 turns of -7 make -350 about z each second.
  engine::Vector3 vector_rotate{0.0f, 0.0f, -7.0f};

  void BoatButtonDown();
  void BoatButtonUp();
  // Clears only the flag: the boat's throttle is not let go, and IsFanTurning can stay true until
  // the coroutine next resumes.
  void StopFan() { isRotateFan = false; }
  bool IsFanTurning() const { return fanRoutine.IsRunning(); }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  BoatController* MountedBoat();
  engine::Routine TurnFan();

  engine::CoroutineHandle fanRoutine;
};

}  // namespace game
