/*
 * Carries a pooled effect through its cycle: CheckPrefab judges the template, CopyObject and Adopt
 * make a copy that is switched off, and the stop callback switches it off again after a use. The
 * cycle rests on ReportStop, since the stop has to reach OnParticleSystemStopped for the object to
 * become inactive.
 */
#include "Particle/PooledParticleObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/Instantiate.h"

namespace game {

void PooledParticleObject::Awake() {
  if (!selfTransform) selfTransform = &GetTransform();
  if (!selfParticle) selfParticle = GetGameObject().GetComponent<engine::ParticleSystem>();
}

engine::ParticleSystem* PooledParticleObject::Particle() const {
  if (engine::ParticleSystem* p = selfParticle.Get()) return p;
  return GetGameObject().GetComponent<engine::ParticleSystem>();
}

// Usable before Awake has filled selfTransform, as when a pool places a copy that is still off.
engine::Transform& PooledParticleObject::PlacedTransform() const {
  if (engine::Transform* t = selfTransform.Get()) return *t;
  return GetTransform();
}

void PooledParticleObject::ReportStop() {
  if (engine::ParticleSystem* p = Particle()) p->stopAction = engine::ParticleSystemStopAction::Callback;
}

void PooledParticleObject::OnParticleSystemStopped(engine::ParticleSystem& system) {
  // Another system on the same object ending early must not cut our effect short.
  if (&system != Particle()) return;
  GetGameObject().SetActive(false);
}

engine::GameObject* PooledParticleObject::CopyObject(const PooledParticleObject& prefab, engine::Transform& parent,
                                                     const std::string& owner) {
  engine::GameObject* clone = engine::Instantiate(prefab.GetGameObject(), &parent);
  if (!clone)
    engine::Log::Error("{}: could not copy the particle template '{}'", owner, prefab.GetGameObject().GetName());
  return clone;
}

// Returns the very pointer it was given, or null, which is what makes the static_cast to T in
// MakePooledCopy valid.
PooledParticleObject* PooledParticleObject::Adopt(PooledParticleObject* copy, engine::GameObject& clone,
                                                  const PooledParticleObject& prefab, const std::string& owner) {
  if (!copy) {
    engine::Log::Error("{}: the copy of '{}' has no particle object on its root", owner,
                       prefab.GetGameObject().GetName());
    // The clone already hangs under the pool's transform, so it is removed rather than left there
    // unlisted.
    engine::DestroyImmediate(&clone);
    return nullptr;
  }
  copy->ReportStop();
  clone.SetActive(false);
  return copy;
}

// Only a missing system rejects the template. Looping and not playing on awake still return true,
// so a template with both settings gives two warnings and is used.
bool PooledParticleObject::CheckPrefab(const PooledParticleObject& prefab, const std::string& owner) {
  const std::string& name = prefab.GetGameObject().GetName();
  const engine::ParticleSystem* particle = prefab.Particle();
  if (!particle) {
    engine::Log::Error("{}: template '{}' has no particle system; its copies would never return to the pool", owner,
                       name);
    return false;
  }
  if (particle->loop) {
    engine::Log::Warning("{}: template '{}' loops; its copies never stop, so each use adds one to the pool", owner,
                         name);
  }
  if (!particle->playOnAwake) {
    engine::Log::Warning("{}: template '{}' does not play on awake; nothing else starts its copies", owner, name);
  }
  return true;
}

}  // namespace game
