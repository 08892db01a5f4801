/*
 * Keeps a list of toggles and, when one turns on, switches the others off through Toggle::SetIsOn,
 * which calls back into ActiveToggles for its last-one check. Entries are Ref handles, and those
 * that resolve to null are skipped.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
  const Ref<Toggle> ref(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  const Ref<Toggle> ref(&toggle);
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), ref), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // SetIsOn(false) runs listeners, which may register or unregister toggles; walking a copy keeps
  // the loop's iterators valid.
  const std::vector<Ref<Toggle>> snapshot = toggles_;
  for (const Ref<Toggle>& ref : snapshot) {
    Toggle* other = ref.Get();
    if (other && other != &toggle && other->GetIsOn()) other->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& ref : toggles_) {
    if (Toggle* t = ref.Get(); t && t->GetIsOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace engine
