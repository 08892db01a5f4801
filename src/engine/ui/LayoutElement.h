#pragma once
// Overrides of the sizes a layout group reads for this object (negative: not set).

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class LayoutElement final : public Component {
 public:
  static void Describe(TypeBuilder<LayoutElement>& type);
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace engine
