#pragma once
// A tree that falls apart under a skill that may fell trees: the standing
// mesh hides, the crown and the chunks fall (the crown for 3 s; each chunk
// 3 s, then shrinks away over 0.55 s), and 5.5 s after the hit the tree
// stands again with every piece back in place.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

#include <vector>

namespace game {

class TreeLeaves;
class TreeManager;
class TreePart;

class TreeObject final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static constexpr float kRegrowDelay = 5.5f;
  static constexpr float kPiecesFallFor = 3.0f;
  static void Describe(engine::TypeBuilder<TreeObject>& type);

  engine::Ref<TreeManager> treeManager;
  engine::Ref<engine::GameObject> originMesh;
  engine::Ref<TreeLeaves> leaves_part;
  std::vector<engine::Ref<TreePart>> tree_parts;

  void DestroyTree();
  bool IsFelled() const { return regrowRoutine.IsRunning(); }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Regrow();

  engine::WaitForSeconds WFS_Regrow{kRegrowDelay};
  engine::CoroutineHandle regrowRoutine;
};

}  // namespace game
