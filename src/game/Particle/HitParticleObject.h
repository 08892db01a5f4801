#pragma once
// One pooled hit spark; it switches its object off when its particle system
// stops, which returns it to the HitParticlePool.

#include "Particle/PooledParticleObject.h"

#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class HitParticleObject final : public PooledParticleObject {
 public:
  static void Describe(engine::TypeBuilder<HitParticleObject>& type);
};

}  // namespace game
