/*
 * Declares a mana display that is fed by calls to Draw and does not read the entity itself. Awake
 * finds the references to its own object, while the described ones come from serialized data.
 */
#pragma once
// An entity's mana bar (the player's, on the HUD).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class EntityBase;

class ManaBar : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<EntityBase> entitySource;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;
  // Draw leaves these markers and their objects alone; they are only described here.
  engine::Ref<engine::Image> selected, targeted;
  engine::Ref<engine::GameObject> selectedObject, targetedObject;
  engine::Ref<engine::GameObject> selfObject;

  void Awake() override;
  void Draw(float currentMana, float maxMana);

  static void Describe(engine::TypeBuilder<ManaBar>& type);
};

}  // namespace game
