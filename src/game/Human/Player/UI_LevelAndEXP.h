/*
 * Holds the two widgets that PlayerExpManager::RedrawUI writes to; either link may stay empty,
 * since the redraw tests each before using it.
 */
#pragma once
// The HUD's level number and experience bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class UI_LevelAndEXP final : public engine::Component {
 public:
  engine::Ref<engine::Text> level_text;
  engine::Ref<engine::Slider> exp_bar;

  static void Describe(engine::TypeBuilder<UI_LevelAndEXP>& type);
};

}  // namespace game
