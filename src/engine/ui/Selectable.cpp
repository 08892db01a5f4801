/*
 * Answers whether a control may react right now, combining its own flag, its active state and its
 * canvas groups on each call, with nothing cached.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetGameObject());
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable_).Operation("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
