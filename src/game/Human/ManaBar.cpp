/*
 * Shows mana as whole-number text and a slider filled to the current share of the maximum. Draw
 * keeps no earlier value, so it can be called at any time and in any order.
 */
#include "Human/ManaBar.h"

#include "EntityBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <string>

namespace game {

void ManaBar::Awake() {
  rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
  selfObject = &GetGameObject();
}

void ManaBar::Draw(float currentMana, float maxMana) {
  if (text)
    text->SetText(std::to_string(static_cast<int>(currentMana)) + "/" + std::to_string(static_cast<int>(maxMana)));
  // A maximum of zero or less gives an empty slider instead of a division by zero; 30 of 120 gives
  // 0.25.
  if (slider) slider->SetValue(maxMana > 0.0f ? currentMana / maxMana : 0.0f);
}

void ManaBar::Describe(engine::TypeBuilder<ManaBar>& type) {
  type.Field("entitySource", &ManaBar::entitySource)
      .Field("slider", &ManaBar::slider)
      .Field("text", &ManaBar::text)
      .Field("selected", &ManaBar::selected)
      .Field("targeted", &ManaBar::targeted)
      .Field("selectedObject", &ManaBar::selectedObject)
      .Field("targetedObject", &ManaBar::targetedObject);
}

}  // namespace game
