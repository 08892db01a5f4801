/*
 * Picks one form of the shared horizontal-or-vertical layout by passing true to the base
 * constructor, and adds no state.
 */
#pragma once

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(TypeBuilder<VerticalLayoutGroup>& type);
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
