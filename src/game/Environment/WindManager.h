#pragma once
// A gust of wind that turns up somewhere around the player every 3 s.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class PlayerCharacter;

class WindManager final : public engine::Component {
 public:
  static constexpr float kGustInterval = 3.0f;
  static void Describe(engine::TypeBuilder<WindManager>& type);
  engine::Ref<engine::GameObject> wind_object;
  engine::Ref<engine::Transform> wind_transform;
  engine::Ref<engine::ParticleSystem> wind_particle;
  engine::Ref<PlayerCharacter> player;
  float min_height = 7.0f, max_height = 10.0f;
  float min_width = 10.0f, max_width = 20.0f;
  engine::Vector3 temp_localEuler{90.0f, 0.0f, 0.0f};

  // Uniform in [-max, -min] or in [min, max], each side half the time.
  static float GetRandomInRanges(float min, float max);
  void PlaceGust();

  void Start() override;

 private:
  engine::Routine Gusts();
  engine::WaitForSeconds WFS_Gust{kGustInterval};
};

}  // namespace game
