#pragma once
// Opener of the debug table; it removes itself unless the build permits cheats.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class CheatOpen final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CheatOpen>& type);
  engine::Ref<engine::GameObject> cheat_menu;

  void Start() override;
  void OpenCheat();
  void CloseCheat();
};

}  // namespace game
