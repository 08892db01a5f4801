/*
 * Connects a view to its progress group while enabled, passing each announced mean to the view's
 * own SetValue.
 */
#include "Vorlag/UI/UIProgress.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void UIProgress::OnEnable() {
  ProgressGroup* group = progressGroup.Get();
  if (!group) return;
  listener_ = group->onValueChanged.AddListener([this](float v) { SetValue(v); });
  subscribed_ = group;
}

void UIProgress::OnDisable() {
  if (ProgressGroup* group = subscribed_.Get()) group->onValueChanged.RemoveListener(listener_);
  // Clearing both leaves a second OnDisable, or one after an OnEnable that found no group, with
  // nothing to remove.
  subscribed_ = nullptr;
  listener_ = 0;
}

void UIProgress::Describe(engine::TypeBuilder<UIProgress>& type) {
  type.Field("progressGroup", &UIProgress::progressGroup).Operation("SetValue", &UIProgress::SetValue);
}

}  // namespace game
