#pragma once
// What a tap on an object tagged "InteractableObject" reaches: the tap-to-interact
// zone calls it while the player stands in the zone. Grows with the interact zone's own code.

namespace game {

class IInteractableObject {
 public:
  virtual ~IInteractableObject() = default;
  virtual void InteractEventCallback() = 0;
};

}  // namespace game
