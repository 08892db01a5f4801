/*
 * Describes the type through its base alone, adding no fields or operations of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& type) {
  type.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
