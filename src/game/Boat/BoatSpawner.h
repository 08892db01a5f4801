#pragma once
// Puts the boat the player chose at a dock: one boat at most is in the world.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BoatController;

class BoatSpawner final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BoatSpawner>& type);
  std::vector<engine::Ref<BoatController>> boats;  // index = boat order
  std::vector<float> boat_offset;                  // height of each boat above its spawn point
  engine::Vector3 Dinghy_localRot{0, 0, 0};
  engine::Vector3 Sloop_localRot{0, 0, 0};
  engine::Ref<BoatController> current_boat;
  engine::Vector3 temp_pos{0, 0, 0};

  void Start() override;
  void SpawnBoat(int order, engine::Transform& spawn_pos);
};

}  // namespace game
