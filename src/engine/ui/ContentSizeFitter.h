#pragma once
// Sizes its own rect to the minimum or preferred size of its content (a
// layout group or graphic on the same object), each UI pass while enabled.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class ContentSizeFitter final : public Component {
 public:
  static void Describe(TypeBuilder<ContentSizeFitter>& type);
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Apply();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
