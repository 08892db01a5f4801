#pragma once
// The pool of the less frequent effects (kind 0: the respawn flash), held by
// the game manager. On the first frame it makes poolSize copies of each kind,
// in kind order, under the pool's object; a request for a kind takes a free
// copy of that kind, or adds one when all of that kind are busy.

#include "Particle/UncommonParticleObject.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace game {

class UncommonParticlePool final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UncommonParticlePool>& type);
  void Start() override;

  // A free copy of `kind` placed at target_pos and switched on (it plays as
  // it wakes). A kind the pool has no template for does nothing (warned).
  void PlayParticleInPool(const engine::Vector3& target_pos, int kind);
  // A free copy of `kind`, switched on; null (warned) for a kind without a template.
  UncommonParticleObject* GetPooledParticle(int kind);

  // The kind of the copy at `index` of particlePool, -1 outside it.
  int KindAt(size_t index) const;

  // Templates by kind.
  std::vector<engine::Ref<UncommonParticleObject>> particlePrefabs;
  int poolSize = 10;
  // Every kind's copies in one list; kinds_ holds the kind of each entry.
  std::vector<engine::Ref<UncommonParticleObject>> particlePool;

 private:
  void Warm();
  UncommonParticleObject* TakeFree(int kind);
  UncommonParticleObject* Grow(int kind);
  std::vector<int> kinds_;
  std::vector<bool> usable_;  // per kind: a template whose copies come back
  bool warmed_ = false;
};

}  // namespace game
