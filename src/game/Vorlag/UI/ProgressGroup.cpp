/*
 * Averages a list of progress bars and announces the new mean whenever a child reports a change.
 * OnEnable subscribes to each child that exists, and OnDisable removes exactly those
 * subscriptions.
 */
#include "Vorlag/UI/ProgressGroup.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

float ProgressGroup::CalculateProgressValue() const {
  if (progresses.empty()) return 0.0f;
  float sum = 0.0f;
  for (const auto& child : progresses) {
    // A child gone from the scene counts as nothing done.
    if (const Progress* p = child.Get()) sum += p->Value();
  }
  // Missing children still count in the divisor: values 1 and 0.5 plus one missing child give 1.5
  // / 3 = 0.5.
  return sum / static_cast<float>(progresses.size());
}

void ProgressGroup::OnChildrenValueChanged(float /*value*/) { onValueChanged.Invoke(CalculateProgressValue()); }

void ProgressGroup::OnEnable() {
  for (const auto& child : progresses) {
    Progress* p = child.Get();
    if (!p) continue;
    engine::ListenerId id = p->onValueChanged.AddListener([this](float v) { OnChildrenValueChanged(v); });
    // Keeping the child beside its id lets OnDisable unsubscribe correctly even if the progresses
    // list was edited in the meantime.
    subscriptions_.emplace_back(child, id);
  }
}

void ProgressGroup::OnDisable() {
  for (const auto& [child, id] : subscriptions_) {
    if (Progress* p = child.Get()) p->onValueChanged.RemoveListener(id);
  }
  subscriptions_.clear();
}

void ProgressGroup::Describe(engine::TypeBuilder<ProgressGroup>& type) {
  type.Field("progresses", &ProgressGroup::progresses)
      .Field("onValueChanged", &ProgressGroup::onValueChanged)
      .Operation("OnChildrenValueChanged", &ProgressGroup::OnChildrenValueChanged);
}

}  // namespace game
