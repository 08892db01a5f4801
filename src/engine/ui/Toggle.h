#pragma once
// An on/off control. A click flips it; OnValueChanged fires on every change.

#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(TypeBuilder<Toggle>& type);
  bool GetIsOn() const { return isOn_; }
  // Notifies when the value changes; in a group, turning on turns the others off.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool>& OnValueChanged() { return onValueChanged_; }

  ToggleGroup* GetGroup() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  // A group given in scene data takes the toggle in here.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Event<bool> onValueChanged_;
};

}  // namespace engine
