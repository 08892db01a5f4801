#include "Vorlag/UI/UIProgressLine.h"

namespace game {

void UIProgressLine::Start() { SetValue(0.0f); }

void UIProgressLine::SetValue(float value) {
  if (engine::Image* image = filledImage.Get()) image->SetFillAmount(value);
}

}  // namespace game
