/*
 * Registers the hit spark's two inherited references as fields, so data can set them by name.
 */
#include "Particle/HitParticleObject.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void HitParticleObject::Describe(engine::TypeBuilder<HitParticleObject>& type) {
  type.Field("selfTransform", &HitParticleObject::selfTransform)
      .Field("selfParticle", &HitParticleObject::selfParticle);
}

}  // namespace game
