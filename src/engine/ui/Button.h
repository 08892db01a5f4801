#pragma once
// A click target. OnClick holds the handlers bound in scene data and those
// added in code; code may replace them at run time (RemoveAllListeners, AddListener).

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  Event<>& OnClick() { return onClick_; }
  void OnPointerClick(PointerEventData& data) override;
  // A click as if tapped (ignored when not interactable).
  void Press();

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);  // designer fields are the stored values
  Event<> onClick_;
};

}  // namespace engine
