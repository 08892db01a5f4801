#pragma once
// The HUD's leave-boat button; it acts on the boat whose trigger the player stands in.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class BoatPlayerLocationCollider;

class ButtonOut final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ButtonOut>& type);
  engine::Ref<engine::GameObject> selfGameobject;
  engine::Ref<BoatPlayerLocationCollider> current_boat;

  void ButtonPress();
  void Show(bool show) {
    if (selfGameobject) selfGameobject->SetActive(show);
  }
};

}  // namespace game
