#pragma once
// Draws a progress group as a filled image: the fill amount is the value.

#include "Vorlag/UI/UIProgress.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Image.h"

namespace game {

class UIProgressLine final : public UIProgress {
 public:
  static void Describe(engine::TypeBuilder<UIProgressLine>& type);
  engine::Ref<engine::Image> filledImage;

  void Start() override;
  void SetValue(float value) override;
};

}  // namespace game
