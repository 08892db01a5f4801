/*
 * Shows one boat at a time out of a list of existing ones. Start hides them all; SpawnBoat hides
 * the previous boat, activates the chosen one, hangs it under the given spawn point, sets its
 * local pose and then calls its SetOriginPos.
 */
#include "Boat/BoatSpawner.h"

#include "Boat/BoatController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BoatSpawner::Start() {
  for (const auto& ref : boats)
    if (BoatController* boat = ref.Get()) boat->GetGameObject().SetActive(false);
}

void BoatSpawner::SpawnBoat(int order, engine::Transform& spawn_pos) {
  if (order < 0 || static_cast<size_t>(order) >= boats.size() || !boats[static_cast<size_t>(order)]) {
    engine::Log::Warning("BoatSpawner '{}': no boat {} to spawn ({} listed)", GetGameObject().GetName(), order,
                         boats.size());
    return;
  }
  // Hiding comes before activating, so asking for the boat that is already out ends with it shown,
  // not hidden.
  if (BoatController* previous = current_boat.Get()) previous->GetGameObject().SetActive(false);
  BoatController* boat = boats[static_cast<size_t>(order)].Get();
  current_boat = boat;
  boat->GetGameObject().SetActive(true);
  engine::Transform& t = boat->GetTransform();
  t.SetParent(&spawn_pos, false);
  // A boat with no entry in boat_offset gets height 0: with two offsets listed, order 2 sits at
  // 0.0.
  const float offset = static_cast<size_t>(order) < boat_offset.size() ? boat_offset[static_cast<size_t>(order)] : 0.0f;
  temp_pos = {0.0f, offset, 0.0f};
  t.SetLocalPosition(temp_pos);
  // Only orders 0 and 1 have a rotation of their own; later boats are given none here.
  if (order == 0) t.SetLocalEulerAngles(Dinghy_localRot);
  if (order == 1) t.SetLocalEulerAngles(Sloop_localRot);
  // Comes last, when parent, position and rotation are all set.
  boat->SetOriginPos();
}

void BoatSpawner::Describe(engine::TypeBuilder<BoatSpawner>& type) {
  type.Field("boats", &BoatSpawner::boats)
      .Field("boat_offset", &BoatSpawner::boat_offset)
      .Field("Dinghy_localRot", &BoatSpawner::Dinghy_localRot)
      .Field("Sloop_localRot", &BoatSpawner::Sloop_localRot);
}

}  // namespace game
