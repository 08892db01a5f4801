#pragma once
// The tap-to-interact zone around the player; the class grows with the
// screens' own code.

#include "HUD/IInteractableObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

class InteractZone : public engine::Component {
 public:
  // True while the zone overlaps at least one trigger volume.
  bool isCanInteract = false;

  bool GetIsCanInteract() const { return isCanInteract; }

  virtual void InteractZoneRaycastHit(engine::Collider& hit) {
    if (!isCanInteract) return;
    if (IInteractableObject* target = hit.GetGameObject().GetComponent<IInteractableObject>())
      target->InteractEventCallback();
  }
};

}  // namespace game
