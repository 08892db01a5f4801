/*
 * Turns controller contacts into a current ground type, reading a marker only when the touched
 * object differs from the last one.
 */
#include "Sound/PlayerLandTypeDetector.h"

#include "Sound/GetLandType.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/PhysicsRecords.h"

namespace game {

void PlayerLandTypeDetector::Describe(engine::TypeBuilder<PlayerLandTypeDetector>& type) {
  type.Field("selfLandType", &PlayerLandTypeDetector::selfLandType)
      .RuntimeState("lastObject", &PlayerLandTypeDetector::lastObject)
      .RuntimeState("temp_landtype", &PlayerLandTypeDetector::temp_landtype);
}

void PlayerLandTypeDetector::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  Touch(hit.GetGameObject());
}

void PlayerLandTypeDetector::Touch(engine::GameObject* touched) {
  if (!touched || touched == lastObject.Get()) return;
  // Remembered before the tag test, so non-ground objects count too: after ground, wall and the
  // same ground again, the marker is read a second time.
  lastObject = touched;
  if (!touched->CompareTag("Ground")) return;
  const GetLandType* marker = touched->GetComponent<GetLandType>();
  temp_landtype = marker ? marker->landType : LandType::None;
  selfLandType = temp_landtype;
}

}  // namespace game
