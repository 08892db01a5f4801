#pragma once
// Base of the controls: the interactable flag, combined with every
// CanvasGroup above (a non-interactable control still blocks the pointer;
// it only ignores it).

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Selectable : public Component {
 public:
  static void Describe(TypeBuilder<Selectable>& type);
  bool GetInteractable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Active, enabled, interactable and not switched off by a CanvasGroup.
  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

}  // namespace engine
