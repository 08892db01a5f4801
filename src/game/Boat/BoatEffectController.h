#pragma once
// The boat's wake: looping while the boat is driven, left to finish its last loop when it stops.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace game {

class BoatEffectController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BoatEffectController>& type);
  std::vector<engine::Ref<engine::ParticleSystem>> boat_particles;

  void StartEffect();
  void EndEffect();
};

}  // namespace game
