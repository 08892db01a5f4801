#pragma once
// A bush: scene data the trees' manager knows of; it has no behaviour of its own.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class Transform;
}

namespace game {

class TreeManager;

class BushObject final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BushObject>& type);
  engine::Ref<TreeManager> treeManager;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfGameobject;
};

}  // namespace game
