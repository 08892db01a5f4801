/*
 * Registers the modifier's fields by name for serialization; the 0 to 255 range follows `area` in
 * the chain.
 */
#include "engine/navigation/NavMeshModifier.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void NavMeshModifier::Describe(TypeBuilder<NavMeshModifier>& type) {
  type.Field("overrideArea", &NavMeshModifier::overrideArea)
      .Field("area", &NavMeshModifier::area)
      .Range(0, 255)
      .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
}

}  // namespace engine
