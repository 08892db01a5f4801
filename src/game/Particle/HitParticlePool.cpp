/*
 * Lends out hit sparks copied from one template; a copy counts as free while its object is
 * inactive. Requests go through TakeFree, which warms the pool if Start has not, scans the list
 * and adds a copy when none is free. No call hands a copy back: it becomes free again once its own
 * object is switched off.
 */
#include "Particle/HitParticlePool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

namespace {
std::string Owner(const engine::Component& pool) {
  return "HitParticlePool on '" + pool.GetGameObject().GetName() + "'";
}
}  // namespace

void HitParticlePool::Start() { Warm(); }

void HitParticlePool::Warm() {
  if (warmed_) return;
  // Set before the work, so a warm-up that fails is not tried again; usable_ then stays false and
  // requests get null.
  warmed_ = true;
  HitParticleObject* prefab = particlePrefab.Get();
  if (!prefab) {
    engine::Log::Warning("{}: field 'particlePrefab' is not set; hits show no sparks", Owner(*this));
    return;
  }
  usable_ = PooledParticleObject::CheckPrefab(*prefab, Owner(*this));
  if (!usable_) return;
  // A negative poolSize counts as 0 here; cast straight to size_t it would ask for a huge reserve.
  particlePool.reserve(particlePool.size() + static_cast<size_t>(std::max(poolSize, 0)));
  for (int i = 0; i < poolSize; ++i) {
    auto* copy = PooledParticleObject::MakePooledCopy(*prefab, GetTransform(), Owner(*this));
    if (!copy) {
      usable_ = false;
      return;
    }
    particlePool.emplace_back(copy);
  }
}

// Returns the copy still off, so a caller can place it before switching it on; until it is on, a
// second call would find the same copy.
HitParticleObject* HitParticlePool::TakeFree() {
  Warm();
  if (!usable_) return nullptr;
  bool dead = false;
  for (const auto& ref : particlePool) {
    HitParticleObject* p = ref.Get();
    if (!p) {
      dead = true;
      continue;
    }
    if (!p->GetGameObject().ActiveInHierarchy()) return p;
  }
  // Copies destroyed from outside are forgotten, not handed out.
  if (dead) std::erase_if(particlePool, [](const engine::Ref<HitParticleObject>& r) { return !r; });
  HitParticleObject* prefab = particlePrefab.Get();
  if (!prefab) return nullptr;
  auto* copy = PooledParticleObject::MakePooledCopy(*prefab, GetTransform(), Owner(*this));
  if (copy) particlePool.emplace_back(copy);
  return copy;
}

HitParticleObject* HitParticlePool::GetPooledParticle() {
  HitParticleObject* p = TakeFree();
  if (p) p->GetGameObject().SetActive(true);
  return p;
}

void HitParticlePool::PlayParticleInPool(const engine::Vector3& target_pos) {
  HitParticleObject* p = TakeFree();
  if (!p) return;
  // Placed before it wakes, so its first particles start at the hit.
  p->PlacedTransform().SetPosition(target_pos);
  p->GetGameObject().SetActive(true);
}

void HitParticlePool::Describe(engine::TypeBuilder<HitParticlePool>& type) {
  type.Field("particlePrefab", &HitParticlePool::particlePrefab)
      .Field("poolSize", &HitParticlePool::poolSize)
      .AtLeast(0);
}

}  // namespace game
