#pragma once
// An entity's health bar: on the HUD, or in the world above the entity facing
// the camera. A loss shows as a floating damage number.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

class EntityBase;
class ParentDamageDisplayController;

class HealthBar : public engine::Component {
 public:
  bool IsUIHealthBar = false;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<EntityBase> entitySource;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> level_text;
  engine::Ref<engine::Text> enemy_name;
  engine::Ref<ParentDamageDisplayController> parent_damage_display_controller;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfObject;
  int last_health = -1;
  int current_health_int = 0;

  void Awake() override;
  void LateUpdate() override;

  void Draw(float currentHealth, float maxHealth);
  void DrawEnemyLevel(const std::string& level);

  static void Describe(engine::TypeBuilder<HealthBar>& type);
};

}  // namespace game
