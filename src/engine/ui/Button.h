#pragma once
// A click target. OnClick holds the handlers bound in scene data and those
// added in code; code may replace them at run time (RemoveAllListeners, AddListener).

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(TypeBuilder<Button>& type);
  Event<>& OnClick() { return onClick_; }
  void OnPointerClick(PointerEventData& data) override;
  // A click as if tapped (ignored when not interactable).
  void Press();

 private:
  Event<> onClick_;
};

}  // namespace engine
