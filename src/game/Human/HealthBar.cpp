/*
 * Shows an entity's health as text, a slider and damage numbers, and turns a world bar towards the
 * camera each frame. Draw is the entry point for new values; it keeps the last whole-number health
 * so that the next call can tell a loss from a gain.
 */
#include "Human/HealthBar.h"

#include "EntityBase.h"
#include "HUD/ParentDamageDisplayController.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <string>

namespace game {

void HealthBar::Awake() {
  rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
  selfObject = &GetGameObject();
  selfTransform = &GetTransform();
  EntityBase* entity = entitySource.Get();
  if (entity && !entity->IsPlayer && !entity->IsDeathObject() && enemy_name) enemy_name->SetText(entity->Entity_Name);
}

void HealthBar::LateUpdate() {
  if (IsUIHealthBar || !GlobalVariables::mainCameraTransform) return;
  GetTransform().LookAt(GlobalVariables::mainCameraTransform->GetPosition(), GlobalVariables::vector3Up);
}

void HealthBar::Draw(float currentHealth, float maxHealth) {
  // The fraction is cut off before losses are compared: 80.9 then 80.2 is no loss, while 80.9 then
  // 75.2 passes -5 to the damage display.
  current_health_int = static_cast<int>(currentHealth);
  if (text) text->SetText(std::to_string(current_health_int) + "/" + std::to_string(static_cast<int>(maxHealth)));
  // An empty maximum would divide by zero; such a bar shows empty.
  float value = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
  // Any health above zero keeps a visible sliver, so only an empty bar looks empty.
  if (value > 0.0f && value < GlobalVariables::min_hp_slider_value) value = GlobalVariables::min_hp_slider_value;
  if (slider) slider->SetValue(value);
  // last_health starts at -1, which keeps the first Draw from showing damage.
  if (parent_damage_display_controller && last_health >= 0 && current_health_int - last_health < 0) {
    parent_damage_display_controller->DisplayDamage(current_health_int - last_health);
  }
  last_health = current_health_int;
}

void HealthBar::DrawEnemyLevel(const std::string& level) {
  if (level_text) level_text->SetText(level);
}

void HealthBar::Describe(engine::TypeBuilder<HealthBar>& type) {
  type.Field("IsUIHealthBar", &HealthBar::IsUIHealthBar)
      .Field("entitySource", &HealthBar::entitySource)
      .Field("slider", &HealthBar::slider)
      .Field("text", &HealthBar::text)
      .Field("level_text", &HealthBar::level_text)
      .Field("enemy_name", &HealthBar::enemy_name)
      .Field("parent_damage_display_controller", &HealthBar::parent_damage_display_controller);
}

}  // namespace game
