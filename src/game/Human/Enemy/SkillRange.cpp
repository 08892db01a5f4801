/*
 * Records the marker's own object and transform on waking, then shrinks it to nothing.
 */
#include "Human/Enemy/SkillRange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void SkillRange::Awake() {
  selfGameobject = &GetGameObject();
  selfTransform = &GetTransform();
  GetTransform().SetLocalScale(engine::Vector3{0, 0, 0});
}

}  // namespace game
