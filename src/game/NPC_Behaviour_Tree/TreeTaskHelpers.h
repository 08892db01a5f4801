#pragma once
// What the enemy tasks share: finding the entity a task works on, driving the
// "Speed" switch of its animator, and starting a skill the way a computer
// user does.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"

#include <cstddef>

namespace engine {
class Animator;
class NavMeshAgent;
class Task;
}  // namespace engine

namespace game {

class EntityBase;
class EnemySkillPool;
class SkillBase;
class SkillBaseObjectPart;
class WeaponObjectPart;

class TreeTaskHelpers {
 public:
  static constexpr float kSpeedStand = 0.0f;
  static constexpr float kSpeedRun = 5.0f;

  // The entity on the tree's own object.
  static EntityBase* OwnerEntity(const engine::Task& task);
  // The field's entity; a field left empty means the tree's own entity, so
  // one tree asset serves every enemy that runs it.
  static EntityBase* SelfOrOwner(const SharedEntityBase& field, const engine::Task& task);
  // The field's pool, else the pool beside the tree's own entity.
  static EnemySkillPool* PoolOrOwner(const SharedEnemySkillPool& field, const engine::Task& task);
  // The entity's navigation agent: its own field, else the one on its object.
  static engine::NavMeshAgent* AgentOf(EntityBase* entity);
  static WeaponObjectPart* MainWeapon(const EnemySkillPool* pool);
  // Definition and runtime skill `id` of the pool's main weapon; null when
  // the id lies outside the weapon's lists.
  static SkillBase* SkillDefinition(const EnemySkillPool* pool, int id);
  static SkillBaseObjectPart* SkillObject(const EnemySkillPool* pool, int id);

  // Sets the animator parameter "Speed" when the entity's controller has it.
  static void SetSpeed(EntityBase* entity, float speed);
  static void SetSpeed(engine::Animator* animator, float speed);
  // The size of an overlap buffer asked for by a task's m_MaxCollisionCount:
  // 0 for none, at most kMaxOverlapBuffer (a larger one is warned about,
  // naming the object, task and field).
  static constexpr int kMaxOverlapBuffer = 4096;
  static size_t OverlapBufferSize(int requested, const engine::Task& task, const char* taskName);

  // Starts a use of `skill` with its animation, hosted by the skill's user.
  // False without a definition.
  static bool StartSkill(SkillBaseObjectPart& skill, bool crossfade);
};

}  // namespace game
