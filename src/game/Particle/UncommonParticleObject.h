#pragma once
// One pooled effect of the UncommonParticlePool, or a skill's own particle
// copy; it switches its object off when its particle system stops.

#include "Particle/PooledParticleObject.h"

#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class UncommonParticleObject final : public PooledParticleObject {
 public:
  static void Describe(engine::TypeBuilder<UncommonParticleObject>& type);

  // Makes the system report its stop here and switches the object off, ready
  // to be switched on (and so played) by whoever owns it.
  void Init();
};

}  // namespace game
