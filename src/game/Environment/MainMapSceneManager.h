#pragma once
// The main map's hand-over to the persistent managers: its depth-camera objects
// to the depth capture, and one root per island to the island streaming.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class MainMapSceneManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MainMapSceneManager>& type);
  std::vector<engine::Ref<engine::GameObject>> depth_camera_objects;
  engine::Ref<engine::GameObject> hide_island_0, hide_island_1, hide_island_2;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
