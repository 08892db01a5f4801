#pragma once
// A tree that can be felled; the class grows with the world's own code.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class TreeObject : public engine::Component {
 public:
  // The standing tree's object.
  engine::Ref<engine::GameObject> originMesh;
};

}  // namespace game
