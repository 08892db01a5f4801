/*
 * Switches a list of particle systems between looping and one-shot play; both methods end in Play
 * and differ only in the loop flag set before it.
 */
#include "Boat/BoatEffectController.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void BoatEffectController::StartEffect() {
  for (const auto& ref : boat_particles) {
    // An empty slot in the list is skipped, so the others still play.
    if (engine::ParticleSystem* p = ref.Get()) {
      p->loop = true;
      p->Play();
    }
  }
}

void BoatEffectController::EndEffect() {
  for (const auto& ref : boat_particles) {
    if (engine::ParticleSystem* p = ref.Get()) {
      p->loop = false;
      p->Play();
    }
  }
}

void BoatEffectController::Describe(engine::TypeBuilder<BoatEffectController>& type) {
  type.Field("boat_particles", &BoatEffectController::boat_particles);
}

}  // namespace game
