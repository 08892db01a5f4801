#include "Vorlag/UI/UIProgressStaticElements.h"

#include "engine/core/serialization/TypeBuilder.h"

#include <cmath>

namespace game {

void UIProgressStaticElements::Start() { SetValue(0.0f); }

void UIProgressStaticElements::SetValue(float value) {
  if (elements.empty()) return;  // nothing to draw, and no step to divide by
  // Single precision on purpose: the row must switch exactly where the
  // designers' bars of the same kind do.
  const float step = 1.0f / static_cast<float>(elements.size());
  const float count = std::floor(value / step);
  for (size_t i = 0; i < elements.size(); ++i) {
    if (engine::GameObject* element = elements[i].Get()) element->SetActive(static_cast<float>(i) <= count);
  }
}

void UIProgressStaticElements::Describe(engine::TypeBuilder<UIProgressStaticElements>& type) {
  type.Base<UIProgress>().Field("elements", &UIProgressStaticElements::elements);
}

}  // namespace game
