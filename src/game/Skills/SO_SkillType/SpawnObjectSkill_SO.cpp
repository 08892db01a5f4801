/*
 * Keeps hit parts for reuse in a queue owned by the calling skill. PoolStart fills it with
 * inactive copies, GetObjectFromPool takes from the front and makes a new copy when the queue runs
 * dry, and ReturnObjectToPool puts parts at the back. The pool can therefore grow past its initial
 * size.
 */
#include "Skills/SO_SkillType/SpawnObjectSkill_SO.h"

#include "Skills/SubSkillObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/Instantiate.h"

namespace game {

void SpawnObjectSkill_SO::PoolStart(engine::Transform* pool_parent, SubSkillPartQueue& pool,
                                    SubSkillObjectPart* templatePart, int initialSize) const {
  for (int i = 0; i < initialSize; ++i) {
    SubSkillObjectPart* made = CreateNewObject(pool_parent, templatePart);
    // Stops at the first failure, since the same template would most likely fail again and repeat
    // the error.
    if (!made) return;
    pool.emplace_back(made);
  }
}

SubSkillObjectPart* SpawnObjectSkill_SO::CreateNewObject(engine::Transform* pool_parent,
                                                         SubSkillObjectPart* templatePart) const {
  if (!templatePart) {
    engine::Log::Error("spawn module '{}': no template part to copy; nothing spawned", GetName());
    return nullptr;
  }
  auto* made = engine::InstantiateAs<SubSkillObjectPart>(templatePart->GetGameObject());
  if (!made) {
    engine::Log::Error("spawn module '{}': template '{}' could not be copied", GetName(),
                       templatePart->GetGameObject().GetName());
    return nullptr;
  }
  // Clears the flag whatever the template held, so a copy is not taken for one already set up.
  made->isInited = false;
  made->GetGameObject().SetActive(false);
  made->GetTransform().SetParent(pool_parent, true);
  return made;
}

SubSkillObjectPart* SpawnObjectSkill_SO::GetObjectFromPool(engine::Transform* pool_parent, SubSkillPartQueue& pool,
                                                           SubSkillObjectPart* templatePart) const {
  SubSkillObjectPart* part = nullptr;
  // Parts destroyed with their scene meanwhile are skipped, not handed out.
  while (!part && !pool.empty()) {
    part = pool.front().Get();
    pool.pop_front();
  }
  if (part) {
    // A reused part is placed under the parent given now, which may differ from the one it was
    // returned to.
    part->GetTransform().SetParent(pool_parent, true);
  } else {
    part = CreateNewObject(pool_parent, templatePart);
    if (!part) return nullptr;
  }
  part->GetGameObject().SetActive(true);
  return part;
}

void SpawnObjectSkill_SO::ReturnObjectToPool(engine::Transform* pool_parent, SubSkillPartQueue& pool,
                                             SubSkillObjectPart* obj) const {
  if (!obj) return;
  obj->GetGameObject().SetActive(false);
  obj->GetTransform().SetParent(pool_parent, true);
  // Return a part only once per use: the queue does not look for duplicates, and a part queued
  // twice could be handed to two users.
  pool.emplace_back(obj);
}

}  // namespace game
