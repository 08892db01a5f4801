#pragma once
// Action: turns the owner towards the target about the vertical axis, a
// blend of m_rotateSpeed per second; done once within angleThreshold degrees.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/ai/Shared.h"
#include "engine/core/FixedStepClock.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class RotateToTarget : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase m_TargetEntity;
  engine::SharedFloat m_rotateSpeed{0.0f};
  float angleThreshold = 5.0f;
  float angleDifference = 0.0f;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;

 private:
  // The blend runs in steps of 1/60 s of the cached frame time, so 30 and
  // 60 fps turn alike; the part of a step left over carries to the next tick
  // (also across runs, so a run restarted every tick still turns).
  engine::FixedStepClock clock_{1.0f / 60.0f};
  float turnSpeed_ = 0.0f;
};

}  // namespace game
