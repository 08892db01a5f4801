#pragma once
// A prop that fades while it stands between the camera and the player. Each
// takes the next number of a run-wide counter as its key, so a prop is never
// faded twice.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/Renderer.h"

namespace game {

class TreeObject;

class TransparentObject final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TransparentObject>& type);
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfGameobject;
  int unique_key = 0;
  engine::Ref<TreeObject> treeObject;
  // The renderer that fades: a tree's standing mesh, else this object's own.
  engine::Ref<engine::Renderer> selfRenderer;

  void Awake() override;
};

}  // namespace game
