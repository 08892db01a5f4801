#pragma once
// The ground marker of a skill's reach. It sits at scale zero until a skill
// asks for it, so nothing shows before.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SkillRange : public engine::Component {
 public:
  engine::Ref<engine::GameObject> selfGameobject;
  engine::Ref<engine::Transform> selfTransform;

  virtual void DisplaySkillRange(const engine::Vector3& position, float max_size) = 0;
  virtual void HideSkillRange() = 0;

  void Awake() override;
};

}  // namespace game
