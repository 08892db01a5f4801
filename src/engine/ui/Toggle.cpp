/*
 * Runs an on/off control that may share a ToggleGroup. A click goes through SetIsOn, which stores
 * the value, lets the group switch the others off through their own SetIsOn, and then raises the
 * change event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  ToggleGroup* group = group_.Get();
  // The last toggle of a group that may not be empty stays on.
  if (!on && group && !group->allowSwitchOff && group->ActiveToggles().size() == 1) return;
  // Stored before the group is told: with A on and B clicked, two toggles now count as active, so
  // the check above lets A go off. A's listeners hear false before B's hear true.
  isOn_ = on;
  if (on && group) group->NotifyToggleOn(*this);
  onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = Ref<ToggleGroup>(group);
  if (group) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Awake() {
  if (ToggleGroup* g = group_.Get()) g->Register(*this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
  type.Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("group", &Toggle::group_)
      .Field("onValueChanged", &Toggle::onValueChanged_)
      .Operation("SetIsOn", &Toggle::SetIsOn)
      .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace engine
