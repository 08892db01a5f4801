#pragma once
// A pool of pooled hit objects made from one template before the first
// frame; it grows by one whenever every copy is in use.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class ISubSkillHit;
class SubSkillObject;

class SubSkillObjectPool : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SubSkillObjectPool>& type);
  engine::Ref<SubSkillObject> objectTemplate;
  int poolSize = 10;

  // Null (after an error naming the pool) without a template.
  SubSkillObject* InstantiateNewToPool(bool isActive);
  SubSkillObject* GetPooledObject();
  // `number` objects, switched on, reporting to `skill`; fewer only when the
  // pool has no template.
  std::vector<SubSkillObject*> GetObjectFree(int number, ISubSkillHit* skill);
  size_t PooledCount() const { return subskillobjectPool.size(); }

  void Start() override;

 private:
  std::vector<engine::Ref<SubSkillObject>> subskillobjectPool;
  bool toldNoTemplate_ = false;
};

}  // namespace game
