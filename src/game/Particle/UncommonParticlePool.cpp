/*
 * Serves several kinds of effect from one list, where kinds_[i] is the kind of particlePool[i] and
 * usable_ tells which kinds may be served. Requests pass through TakeFree, which warms the pool if
 * needed, checks the kind, looks for an inactive copy and otherwise lets Grow add one. A change to
 * particlePool has to be made to kinds_ too, or a request could get another kind's effect.
 */
#include "Particle/UncommonParticlePool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <string>

namespace game {

namespace {
std::string Owner(const engine::Component& pool) {
  return "UncommonParticlePool on '" + pool.GetGameObject().GetName() + "'";
}
}  // namespace

void UncommonParticlePool::Start() { Warm(); }

void UncommonParticlePool::Warm() {
  if (warmed_) return;
  warmed_ = true;
  // Sized once from the templates present now, so a kind appended to particlePrefabs later is
  // refused by TakeFree.
  usable_.assign(particlePrefabs.size(), false);
  for (size_t kind = 0; kind < particlePrefabs.size(); ++kind) {
    UncommonParticleObject* prefab = particlePrefabs[kind].Get();
    if (!prefab) {
      engine::Log::Warning("{}: field 'particlePrefabs[{}]' is not set; that effect does not play", Owner(*this), kind);
      continue;
    }
    usable_[kind] = PooledParticleObject::CheckPrefab(*prefab, Owner(*this));
    // With two good templates and a poolSize of 10, entries 0 to 9 are kind 0 and 10 to 19 kind 1.
    // A failed copy clears the kind's flag, which ends this loop and refuses the kind from then
    // on, while the other kinds go on.
    for (int i = 0; usable_[kind] && i < poolSize; ++i) {
      if (!Grow(static_cast<int>(kind))) usable_[kind] = false;
    }
  }
}

// The caller must have checked kind, since it indexes particlePrefabs without a test.
UncommonParticleObject* UncommonParticlePool::Grow(int kind) {
  UncommonParticleObject* prefab = particlePrefabs[static_cast<size_t>(kind)].Get();
  if (!prefab) return nullptr;
  UncommonParticleObject* copy = PooledParticleObject::MakePooledCopy(*prefab, GetTransform(), Owner(*this));
  if (copy) {
    particlePool.emplace_back(copy);
    kinds_.push_back(kind);
  }
  return copy;
}

UncommonParticleObject* UncommonParticlePool::TakeFree(int kind) {
  Warm();
  if (kind < 0 || static_cast<size_t>(kind) >= usable_.size() || !usable_[static_cast<size_t>(kind)]) {
    engine::Log::Warning("{}: no effect of kind {} (the pool has {} kinds)", Owner(*this), kind,
                         particlePrefabs.size());
    return nullptr;
  }
  bool dead = false;
  for (size_t i = 0; i < particlePool.size(); ++i) {
    UncommonParticleObject* p = particlePool[i].Get();
    if (!p) {
      dead = true;
      continue;
    }
    // Only a copy of the asked kind will do: a respawn must not flash as another effect.
    if (kinds_[i] == kind && !p->GetGameObject().ActiveInHierarchy()) return p;
  }
  if (dead) {
    // Copies destroyed from outside are forgotten, with their kinds.
    size_t kept = 0;
    // Closes gaps in both lists in step: with kinds 0, 0, 1 and the second copy gone, entry 2
    // moves to 1, kept ends at 2 and the kinds read 0, 1.
    for (size_t i = 0; i < particlePool.size(); ++i) {
      if (!particlePool[i]) continue;
      particlePool[kept] = particlePool[i];
      kinds_[kept] = kinds_[i];
      ++kept;
    }
    particlePool.resize(kept);
    kinds_.resize(kept);
  }
  return Grow(kind);
}

UncommonParticleObject* UncommonParticlePool::GetPooledParticle(int kind) {
  UncommonParticleObject* p = TakeFree(kind);
  if (p) p->GetGameObject().SetActive(true);
  return p;
}

void UncommonParticlePool::PlayParticleInPool(const engine::Vector3& target_pos, int kind) {
  UncommonParticleObject* p = TakeFree(kind);
  if (!p) return;
  p->PlacedTransform().SetPosition(target_pos);
  p->GetGameObject().SetActive(true);
}

int UncommonParticlePool::KindAt(size_t index) const { return index < kinds_.size() ? kinds_[index] : -1; }

void UncommonParticlePool::Describe(engine::TypeBuilder<UncommonParticlePool>& type) {
  type.Field("particlePrefabs", &UncommonParticlePool::particlePrefabs)
      .Field("poolSize", &UncommonParticlePool::poolSize)
      .AtLeast(0);
}

}  // namespace game
