/*
 * Funnels pointer clicks, direct calls and the described Press operation through Press(), which
 * invokes onClick_ only while the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*data*/) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::Describe(TypeBuilder<Button>& type) {
  type.Base<Selectable>().Field("onClick", &Button::onClick_).Operation("Press", &Button::Press);
}

}  // namespace engine
