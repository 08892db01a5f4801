#pragma once
// Action: uses the skills first_skill_id .. last_skill_id of the enemy's main
// weapon in turn. Each use waits for the previous one and for the next
// skill's cooldown, and every next skill gets at least 5 s of cooldown, so
// two uses of the rotation are never closer than that. The rotation stands
// where it is from one run to the next.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/ai/Shared.h"
#include "engine/core/Ref.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class SkillBase;

class LoopDoSkill : public engine::Action {
 public:
  static constexpr float kMoreCooldown = 5.0f;
  static constexpr float kAnimationWaitMargin = 0.15f;
  static void Register(engine::TaskRegistry& registry);

  engine::SharedInt first_skill_id{0};
  engine::SharedInt last_skill_id{0};
  SharedEnemySkillPool enemy_skill_bool;
  engine::SharedFloat wait_do_animation_time{0.0f};
  SharedSkillObjectPart returnNextSBOP;

  void OnStart() override;
  engine::TaskStatus OnUpdate() override;

  int CurrentSkillId() const { return currentId_; }

 private:
  void TakeSkill(int id);

  bool started_ = false;
  int currentId_ = 0;
  engine::Ref<SkillBase> currentDefinition_;
  engine::Ref<SkillBaseObjectPart> currentSkill_;
  engine::Ref<SkillBaseObjectPart> lastStarted_;
};

}  // namespace game
