#pragma once
// Fits an enemy's navigation agent to its model: at the end of the first
// frame the agent's base offset becomes minus the object's local height, so
// the agent's disc sits at the model's feet.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class EditNavmeshOffset : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EditNavmeshOffset>& type);

  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::NavMeshAgent> navMeshAgent;

  void Awake() override;
  void Start() override;

 private:
  engine::Routine SetOffsetAtEndOfFrame();
};

}  // namespace game
