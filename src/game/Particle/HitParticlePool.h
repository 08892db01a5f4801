#pragma once
// The pool of hit sparks held by the game manager. Its copies are made on the
// first frame (or at the first hit, when that comes earlier), live under the
// pool's object and come back when their particle system stops; a hit that
// finds every copy busy adds one more, without limit.

#include "Particle/HitParticleObject.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace game {

class HitParticlePool final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<HitParticlePool>& type);
  void Start() override;

  // A free copy placed at target_pos and switched on; its system plays as it
  // wakes (a setting of the template). Nothing when the pool has no template.
  void PlayParticleInPool(const engine::Vector3& target_pos);
  // A free copy, switched on; null when the pool has no usable template.
  HitParticleObject* GetPooledParticle();

  engine::Ref<HitParticleObject> particlePrefab;
  int poolSize = 10;
  std::vector<engine::Ref<HitParticleObject>> particlePool;

 private:
  void Warm();
  // A copy whose object is off (made when there is none), still off.
  HitParticleObject* TakeFree();
  bool warmed_ = false;
  bool usable_ = false;
};

}  // namespace game
