#pragma once
// Base of the controls: the interactable flag, combined with every
// CanvasGroup above (a non-interactable control still blocks the pointer;
// it only ignores it).

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Selectable : public Component {
 public:
  bool GetInteractable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Active, enabled, interactable and not switched off by a CanvasGroup.
  bool IsInteractable() const;

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);  // designer fields are the stored values
  bool interactable_ = true;
};

}  // namespace engine
