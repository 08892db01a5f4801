/*
 * Fills a task registry with the ActionType variable kind and the enemies' tasks, so that tree
 * data can refer to them by name. The shared variable kinds go in first, then ActionType, then
 * each task class adds itself through its own static Register. Lookups guard the kinds and the
 * task list separately, so calling this again on the same registry adds nothing. DecodeActionType
 * is handed over as a function and turns one JSON value into the enum or reports an error text.
 */
#include "NPC_Behaviour_Tree/NPCBehaviourTreeTypes.h"

#include "NPC_Behaviour_Tree/ActionType.h"
#include "NPC_Behaviour_Tree/BackToPatrol.h"
#include "NPC_Behaviour_Tree/CanSeeEntity.h"
#include "NPC_Behaviour_Tree/ChangeParamSpeedByAgent.h"
#include "NPC_Behaviour_Tree/CheckStunt.h"
#include "NPC_Behaviour_Tree/CustomPatrolWithAnimation.h"
#include "NPC_Behaviour_Tree/DebugLog.h"
#include "NPC_Behaviour_Tree/DoBasicAnimation.h"
#include "NPC_Behaviour_Tree/DoSkill.h"
#include "NPC_Behaviour_Tree/DropToGround.h"
#include "NPC_Behaviour_Tree/HoldUnholdWeapon.h"
#include "NPC_Behaviour_Tree/IsCanReachableTarget.h"
#include "NPC_Behaviour_Tree/IsInSkillRange.h"
#include "NPC_Behaviour_Tree/IsNextSkillCooldown.h"
#include "NPC_Behaviour_Tree/LoopDoSkill.h"
#include "NPC_Behaviour_Tree/MoveAndAttackPlayer.h"
#include "NPC_Behaviour_Tree/MoveAroundPlayer.h"
#include "NPC_Behaviour_Tree/MoveForward.h"
#include "NPC_Behaviour_Tree/MoveToPlayer.h"
#include "NPC_Behaviour_Tree/RotateToTarget.h"
#include "NPC_Behaviour_Tree/SelfTakenDamage.h"
#include "NPC_Behaviour_Tree/SetSharedEntity.h"
#include "NPC_Behaviour_Tree/SetUpFirstSkill.h"
#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "NPC_Behaviour_Tree/TargetEntityAlive.h"
#include "NPC_Behaviour_Tree/TargetOnHead.h"
#include "NPC_Behaviour_Tree/WaitUntilNavMeshActive.h"
#include "NPC_Behaviour_Tree/WithinEntityDistance.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace game {
namespace {

// "Idle", "Run", "DoSkill" or 0..2.
bool DecodeActionType(const nlohmann::json& j, ActionType& out, const engine::VariableDecodeContext&,
                      std::string& error) {
  // Names must match exactly, so "idle" falls through to the error below. `out` is written only on
  // success.
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    if (name == "Idle") return out = ActionType::Idle, true;
    if (name == "Run") return out = ActionType::Run, true;
    if (name == "DoSkill") return out = ActionType::DoSkill, true;
  } else if (j.is_number_integer()) {
    // The range is checked before the cast, so 3 or -1 never becomes an enum value without a name.
    // A number written as 1.0 is a float to the JSON library and does not get into this branch.
    int value = -1;
    if (engine::JsonToInteger(j, value) && value >= 0 && value <= 2) return out = static_cast<ActionType>(value), true;
  }
  // Reached by an unknown name, an integer out of range and every other JSON type, null included.
  error = fmt::format("action {} is not Idle, Run or DoSkill (0..2)", j.dump());
  return false;
}

}  // namespace

void RegisterNPCBehaviourTreeTasks(engine::TaskRegistry& registry) {
  RegisterSharedTreeVariableKinds(registry);
  if (!registry.FindKind("ActionType")) registry.RegisterVariableKind<ActionType>("ActionType", DecodeActionType);
  // CanSeeEntity stands for the whole list: it is the first task registered below, so finding it
  // means an earlier call has been through here. It has to stay in the list, or this guard would
  // no longer stop a second round.
  if (registry.FindTask("CanSeeEntity")) return;  // once per registry: trees loaded since keep their types

  // Sensing.
  CanSeeEntity::Register(registry);
  WithinEntityDistance::Register(registry);
  CustomPatrolWithAnimation::Register(registry);
  // Actions.
  BackToPatrol::Register(registry);
  ChangeParamSpeedByAgent::Register(registry);
  DebugLog::Register(registry);
  DoBasicAnimation::Register(registry);
  DoSkill::Register(registry);
  DropToGround::Register(registry);
  HoldUnholdWeapon::Register(registry);
  LoopDoSkill::Register(registry);
  MoveAndAttackPlayer::Register(registry);
  MoveAroundPlayer::Register(registry);
  MoveForward::Register(registry);
  MoveToPlayer::Register(registry);
  RotateToTarget::Register(registry);
  SetUpFirstSkill::Register(registry);
  SetSharedEntity::Register(registry);
  WaitUntilNavMeshActive::Register(registry);
  // Conditions.
  CheckStunt::Register(registry);
  IsCanReachableTarget::Register(registry);
  IsInSkillRange::Register(registry);
  IsNextSkillCooldown::Register(registry);
  SelfTakenDamage::Register(registry);
  TargetEntityAlive::Register(registry);
  TargetOnHead::Register(registry);
}

}  // namespace game
