#pragma once
// A falling chunk of a felled tree: pushed once by the skill that hit it,
// knocking on what it lands on, then shrunk away; hidden while the tree stands.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class TreeManager;

class TreePart final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static constexpr float kPushForce = 150.0f;
  static constexpr float kShrinkTime = 0.55f;
  static void Describe(engine::TypeBuilder<TreePart>& type);

  engine::Ref<TreeManager> treeManager;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfGameobject;
  engine::Ref<engine::Rigidbody> selfRigid;
  bool isAddForced = false;
  engine::Vector3 origin_loc_pos{0, 0, 0};
  engine::Quaternion origin_loc_rot = engine::Quaternion::identity;
  engine::Vector3 origin_loc_scale{1, 1, 1};

  // Shown for a felling, not hidden again by its first wake-up.
  void Fall();
  void DelayDoScale(float seconds);
  void ResetPos();

  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine ScaleAway(float seconds);
  engine::Transform& Self() const;
  engine::GameObject& Object() const;

  bool falling_ = false;
};

}  // namespace game
