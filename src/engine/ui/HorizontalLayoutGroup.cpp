/*
 * Registers the type with its base's description and adds no fields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& type) {
  type.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
