/*
 * Fixes the shared row-or-column layout to a row: the false passed to the base makes horizontal
 * the main axis.
 */
#pragma once

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& type);
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine
