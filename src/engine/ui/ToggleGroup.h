#pragma once
// At most one toggle of the group is on; with allowSwitchOff false, exactly
// one stays on once one was turned on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
 public:
  static void Describe(TypeBuilder<ToggleGroup>& type);
  bool allowSwitchOff = false;

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns the other toggles off (notifying them).
  void NotifyToggleOn(Toggle& toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
