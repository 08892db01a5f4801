/*
 * Lends out hit objects cloned from one template, reusing the idle ones. An entry counts as free
 * while its game object is inactive in the hierarchy, so whoever switches a lent object off hands
 * it back; no other record of loans is kept. Start fills the list with inactive copies, and
 * GetObjectFree draws on GetPooledObject, which adds an active copy when it finds none free.
 */
#include "Skills/SO_SkillType/SubSkillObjectPool.h"

#include "Skills/SO_SkillType/SubSkillObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SubSkillObjectPool::Describe(engine::TypeBuilder<SubSkillObjectPool>& type) {
  type.Field("objectTemplate", &SubSkillObjectPool::objectTemplate)
      .Field("poolSize", &SubSkillObjectPool::poolSize)
      .AtLeast(0);
}

void SubSkillObjectPool::Start() {
  for (int i = 0; i < poolSize; ++i) {
    SubSkillObject* made = InstantiateNewToPool(false);
    // Without a template each further round would fail too, so the first failure ends the fill.
    if (!made) return;
    subskillobjectPool.emplace_back(made);
  }
}

SubSkillObject* SubSkillObjectPool::InstantiateNewToPool(bool isActive) {
  if (!objectTemplate) {
    if (!toldNoTemplate_) {
      toldNoTemplate_ = true;
      engine::Log::Error("{}: SubSkillObjectPool, field 'objectTemplate': no template; the pool hands out nothing",
                         GetGameObject().GetName());
    }
    return nullptr;
  }
  auto* made = engine::InstantiateAs<SubSkillObject>(objectTemplate->GetGameObject());
  if (!made) return nullptr;
  made->GetGameObject().SetActive(isActive);
  return made;
}

SubSkillObject* SubSkillObjectPool::GetPooledObject() {
  for (auto& pooled : subskillobjectPool) {
    if (pooled && !pooled->GetGameObject().ActiveInHierarchy()) {
      pooled->GetGameObject().SetActive(true);
      return pooled.Get();
    }
  }
  SubSkillObject* made = InstantiateNewToPool(true);
  if (made) subskillobjectPool.emplace_back(made);
  return made;
}

std::vector<SubSkillObject*> SubSkillObjectPool::GetObjectFree(int number, ISubSkillHit* skill) {
  std::vector<SubSkillObject*> handed;
  // A negative number cast to size_t would ask for a huge block, so it reserves nothing and the
  // result stays empty.
  handed.reserve(number > 0 ? static_cast<size_t>(number) : 0u);
  for (int i = 0; i < number; ++i) {
    SubSkillObject* object = GetPooledObject();
    if (!object) break;
    object->SetReceiver(skill);
    object->index = 0;
    handed.push_back(object);
  }
  return handed;
}

}  // namespace game
