#pragma once
// Auto-walk: the player follows the navigation mesh to a point (a quest
// place) until it arrives within 1 unit, the movement stick is moved, or the
// stick, the jump or the attack button asks it to stop. While it walks the
// navigation agent moves the player and the character controller stands
// aside.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace game {

class PlayerCharacter;

class MoveToTarget : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MoveToTarget>& type);
  // Arrived when the path's remaining distance is this or less.
  static constexpr float kArrivalDistance = 1.0f;
  static constexpr float kWalkAnimSpeed = 5.0f;

  engine::Ref<PlayerCharacter> player;
  bool CancelMoving = false;

  // Starts the walk; off the navigation mesh nothing starts.
  void MoveToTargetPosition(const engine::Vector3& target);
  // Asks a running walk to stop (nothing while none runs).
  void SetCancelMoving();
  bool IsWalking() const;

  void Start() override;
  void Update() override;

 private:
  engine::NavMeshAgent* Agent() const;
  void Stop();
  // A walk this component started and has not stopped: another switching
  // the agent off (a knock-back, a carry) must still give the controller back.
  bool walking_ = false;
};

}  // namespace game
