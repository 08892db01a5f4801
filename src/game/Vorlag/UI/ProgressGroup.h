#pragma once
// The mean of several progress values, announced whenever one of them changes.
// The children are subscribed to while the group is shown; the list is read
// at that moment, so a child added while shown is heard from the next show.

#include "Vorlag/UI/Progress.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <utility>
#include <vector>

namespace game {

class ProgressGroup final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ProgressGroup>& type);
  std::vector<engine::Ref<Progress>> progresses;
  engine::Event<float> onValueChanged;

  // Computed on every read.
  float Value() const { return CalculateProgressValue(); }

  // Sum of the children's values over the number of children. An empty group
  // reads 0: a NaN would poison every bar that follows it.
  float CalculateProgressValue() const;

  // The child's own value is not used: the group announces its fresh mean.
  void OnChildrenValueChanged(float value);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::pair<engine::Ref<Progress>, engine::ListenerId>> subscriptions_;
};

}  // namespace game
