#pragma once
// Pools of secondary hit parts for skills that put many short-lived hit
// objects into the world (a field of mines). The queue, its parent and the
// template are the calling skill's; this module only runs them.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/core/Ref.h"

#include <deque>

namespace engine {
class Transform;
}

namespace game {

class SubSkillObjectPart;

using SubSkillPartQueue = std::deque<engine::Ref<SubSkillObjectPart>>;

class SpawnObjectSkill_SO : public SkillTypeBase_SO {
 public:
  void PoolStart(engine::Transform* pool_parent, SubSkillPartQueue& pool, SubSkillObjectPart* templatePart,
                 int initialSize) const;
  // A switched-off copy of the template under the parent, to be initialised
  // on its first use. Null (after an error) without a template.
  SubSkillObjectPart* CreateNewObject(engine::Transform* pool_parent, SubSkillObjectPart* templatePart) const;
  // The oldest waiting part, or a new one when none waits; switched on.
  SubSkillObjectPart* GetObjectFromPool(engine::Transform* pool_parent, SubSkillPartQueue& pool,
                                        SubSkillObjectPart* templatePart) const;
  void ReturnObjectToPool(engine::Transform* pool_parent, SubSkillPartQueue& pool, SubSkillObjectPart* obj) const;
};

}  // namespace game
