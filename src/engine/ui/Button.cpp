#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*data*/) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

}  // namespace engine
