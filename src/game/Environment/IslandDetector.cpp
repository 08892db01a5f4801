/*
 * The first trigger contact sets the unlock flag and deactivates the assigned object or, when none
 * is assigned, the detector's own object.
 */
#include "Environment/IslandDetector.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void IslandDetector::OnTriggerEnter(engine::Collider&) {
  isUnlocked = true;
  engine::GameObject* self = selfGameobject ? selfGameobject.Get() : &GetGameObject();
  self->SetActive(false);
}

void IslandDetector::Describe(engine::TypeBuilder<IslandDetector>& type) {
  type.Field("selfGameobject", &IslandDetector::selfGameobject).Field("isUnlocked", &IslandDetector::isUnlocked);
}

}  // namespace game
