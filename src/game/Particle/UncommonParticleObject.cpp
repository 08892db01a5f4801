/*
 * Prepares an effect object for an owner that switches it on itself, and registers its references
 * and Init by name.
 */
#include "Particle/UncommonParticleObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

// Takes the same two steps that Adopt applies to a pool's copies.
void UncommonParticleObject::Init() {
  ReportStop();
  GetGameObject().SetActive(false);
}

void UncommonParticleObject::Describe(engine::TypeBuilder<UncommonParticleObject>& type) {
  type.Field("selfTransform", &UncommonParticleObject::selfTransform)
      .Field("selfParticle", &UncommonParticleObject::selfParticle)
      .Operation("Init", &UncommonParticleObject::Init);
}

}  // namespace game
