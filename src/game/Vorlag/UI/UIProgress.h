#pragma once
// Base of the views that draw a progress group. A view follows the group only
// while it is shown, and is not brought up to date when shown again: it
// changes at the group's next change.

#include "Vorlag/UI/ProgressGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class UIProgress : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UIProgress>& type);
  engine::Ref<ProgressGroup> progressGroup;

  virtual void SetValue(float value) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The group subscribed to, kept apart from the field so a changed field
  // still unsubscribes from the right one.
  engine::Ref<ProgressGroup> subscribed_;
  engine::ListenerId listener_ = 0;
};

}  // namespace game
