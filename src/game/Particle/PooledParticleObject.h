#pragma once
// What the hit and uncommon particle objects share: the references to their
// own transform and particle system, and switching their object off once the
// system has stopped, which hands the object back to its pool.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/IParticleSystemStoppedHandler.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace game {

class PooledParticleObject : public engine::Component, public engine::IParticleSystemStoppedHandler {
 public:
  // Unset references fall back to this object's own transform and system.
  void Awake() override;
  void OnParticleSystemStopped(engine::ParticleSystem& system) override;

  // selfParticle, else the system on this object (also on a held template,
  // which never awakes); null when there is none.
  engine::ParticleSystem* Particle() const;
  engine::Transform& PlacedTransform() const;
  // The system reports its stop to this object instead of acting itself.
  void ReportStop();

  // Pools: a copy of `prefab` under `parent`, switched off and reporting its
  // stop, or null (logged, nothing left behind) when it cannot be made.
  // `owner` names the pool in messages.
  template <class T>
  static T* MakePooledCopy(T& prefab, engine::Transform& parent, const std::string& owner) {
    engine::GameObject* clone = CopyObject(prefab, parent, owner);
    return clone ? static_cast<T*>(Adopt(clone->GetComponent<T>(), *clone, prefab, owner)) : nullptr;
  }
  // Pools: false (logged) for a template whose copies could never come back
  // (no particle system); warns about copies that would never start or end.
  static bool CheckPrefab(const PooledParticleObject& prefab, const std::string& owner);

  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::ParticleSystem> selfParticle;

 private:
  static engine::GameObject* CopyObject(const PooledParticleObject& prefab, engine::Transform& parent,
                                        const std::string& owner);
  // The copy's particle object set up, or the clone destroyed when it has none.
  static PooledParticleObject* Adopt(PooledParticleObject* copy, engine::GameObject& clone,
                                     const PooledParticleObject& prefab, const std::string& owner);
};

}  // namespace game
