#pragma once
// Draws a progress group as a filled image: the fill amount is the value.

#include "Vorlag/UI/UIProgress.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class UIProgressLine final : public UIProgress {
 public:
  engine::Ref<engine::Image> filledImage;

  void Start() override;
  void SetValue(float value) override;
};

}  // namespace game
