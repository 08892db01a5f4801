#pragma once
// What a tappable character or object does when tapped near it.

namespace game {

class IInteractableObject {
 public:
  virtual ~IInteractableObject() = default;
  virtual void InteractEventCallback() = 0;
};

}  // namespace game
