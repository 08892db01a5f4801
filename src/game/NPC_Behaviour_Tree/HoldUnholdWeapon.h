#pragma once
// Action: makes the enemy take up its weapon once per run. Each run starts
// from a holding flag of its own, so a tree variable bound to
// isHoldingWeapon is read by nobody after the first start.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/ai/Shared.h"
#include "engine/core/Ref.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class EnemyBase;

class HoldUnholdWeapon : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  bool isHoldWeapon = false;
  SharedEntityBase entity;
  engine::SharedBool isHoldingWeapon;
  engine::Ref<EnemyBase> enemy;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
