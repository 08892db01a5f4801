/*
 * Gives the trees two shared helpers: one plays a random clip at a point, the other decides
 * whether a collider may fell a tree. Both are static, so the caller passes in the clip bank or
 * the collider and no instance is consulted.
 */
#include "Environment/TreeManager.h"

#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Sound/SoundPool.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"

namespace game {

void TreeManager::PlayRandom(const std::vector<engine::Ref<engine::AudioClip>>& bank, const engine::Vector3& at) {
  if (bank.empty()) return;
  // The integer range leaves out its upper bound, so a bank of 3 clips gives index 0, 1 or 2.
  engine::AudioClip* clip = bank[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bank.size())))].Get();
  if (clip) SoundPool::PlayThroughPool(clip, at);
}

bool TreeManager::IsFellingHit(const engine::Collider& other) {
  const DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get();
  // The manager's layer wins when a manager exists; otherwise the global number is used.
  const int playerLayer = manager ? manager->Layer_Player : GlobalVariables::playerLayerNumber;
  const engine::GameObject& go = other.GetGameObject();
  if (go.GetLayer() == playerLayer) return false;
  const SkillBaseObjectPart* skill = go.GetComponent<SkillBaseObjectPart>();
  return skill && skill->shared_skill_base && skill->shared_skill_base->isCanDestroyTree;
}

void TreeManager::Describe(engine::TypeBuilder<TreeManager>& type) {
  type.Field("SkillLayer", &TreeManager::SkillLayer)
      .Field("broken_clips", &TreeManager::broken_clips)
      .Field("leaves_clips", &TreeManager::leaves_clips)
      .Field("wood_clips", &TreeManager::wood_clips);
}

}  // namespace game
