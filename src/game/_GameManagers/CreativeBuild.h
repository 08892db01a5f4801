#pragma once
// The build and debug switches other parts consult at the moment they need them.

#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace game {

class CreativeBuild final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CreativeBuild>& type);
  static inline engine::Ref<CreativeBuild> instance;

  bool isHideUIOutside = false;
  bool isCanCheatTable = false;  // fixed off in this build: no code or data sets it
  bool isNoCooldown = false;
  bool isNoMana = false;
  bool isNoadsReward = false;
  bool isVisualSearchRange = false;
  BoolReference ad_disable;
  std::vector<engine::Ref<engine::RectTransform>> moveableHalf;
  std::vector<engine::Ref<engine::RectTransform>> moveableFull;

  void Awake() override;
  // With ads disabled, panels move down to where the banner would have been.
  void UINoadsMove();

  // The switches as the rest of the game reads them (all off without an instance).
  static bool AdDisabled() {
    CreativeBuild* build = instance.Get();
    return build && build->ad_disable.Value();
  }
};

}  // namespace game
