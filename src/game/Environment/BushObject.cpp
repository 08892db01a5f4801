/*
 * Hands a bush's three handles to the type builder by name, which is the one piece of code a bush
 * has.
 */
#include "Environment/BushObject.h"

#include "Environment/TreeManager.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BushObject::Describe(engine::TypeBuilder<BushObject>& type) {
  type.Field("treeManager", &BushObject::treeManager)
      .Field("selfTransform", &BushObject::selfTransform)
      .Field("selfGameobject", &BushObject::selfGameobject);
}

}  // namespace game
