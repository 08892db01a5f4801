#pragma once
// The aim arrow on the ground under the player (first child of its
// transform). The skill runtime shows, hides and turns it: it lies flat and
// its yaw follows the aim, less a quarter turn for the arrow's artwork.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class SkillArrowDirection : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SkillArrowDirection>& type);
  static constexpr float kMinAimLength = 1e-5f;

  engine::Vector3 dir{90, 0, 0};
  engine::Vector3 localRotation{90, 0, 90};
  engine::Quaternion quat_localRot = engine::Quaternion::identity;

  // Turns the arrow along `direction`; an aim with no length keeps the
  // arrow where it points.
  virtual void ChangeRotation(const engine::Vector3& direction);
  // Back to the resting local rotation.
  virtual void ForwardRotation();

  void Start() override;

 private:
  engine::Ref<engine::Transform> selfTransform_;
};

}  // namespace game
