#include "Vorlag/UI/UIProgress.h"

namespace game {

void UIProgress::OnEnable() {
  ProgressGroup* group = progressGroup.Get();
  if (!group) return;
  listener_ = group->onValueChanged.AddListener([this](float v) { SetValue(v); });
  subscribed_ = group;
}

void UIProgress::OnDisable() {
  if (ProgressGroup* group = subscribed_.Get()) group->onValueChanged.RemoveListener(listener_);
  subscribed_ = nullptr;
  listener_ = 0;
}

}  // namespace game
