#pragma once
// Effects played by index at a world point (index 0: the respawn effect).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace game {

class UncommonParticlePool final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UncommonParticlePool>& type);
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

  // Places effect `index` at `position` and plays it from the start; an index
  // the pool does not hold does nothing.
  void Play(int index, const engine::Vector3& position);
};

}  // namespace game
