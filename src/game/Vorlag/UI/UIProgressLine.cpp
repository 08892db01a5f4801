/*
 * Copies each value it is given into the image's fill amount, starting from 0 in Start; without a
 * linked image a write has no effect.
 */
#include "Vorlag/UI/UIProgressLine.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void UIProgressLine::Start() { SetValue(0.0f); }

void UIProgressLine::SetValue(float value) {
  if (engine::Image* image = filledImage.Get()) image->SetFillAmount(value);
}

void UIProgressLine::Describe(engine::TypeBuilder<UIProgressLine>& type) {
  type.Base<UIProgress>().Field("filledImage", &UIProgressLine::filledImage);
}

}  // namespace game
