#pragma once
// A light pooled trigger that reports what enters its sphere to a receiver.
// `couting_value`, `index` and `velocity_throw` are the receiver's to use.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace engine {
class GameObject;
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

class ISubSkillHit;

class SubSkillObject : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<SubSkillObject>& type);
  engine::Ref<engine::GameObject> selfObject;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::SphereCollider> selfCollider;
  // The receiver of this object's contacts. A receiver that is a component is
  // held by handle too, so a flying object outliving its skill reports nothing.
  void SetReceiver(ISubSkillHit* receiver);
  ISubSkillHit* Receiver() const;
  float couting_value = 0.0f;
  int index = 0;
  engine::Vector3 velocity_throw{0, 0, 0};

  void SetColliderRadius(float _radius);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  ISubSkillHit* receiver_ = nullptr;
  engine::Ref<engine::Component> receiverComponent_;
  bool receiverIsComponent_ = false;
};

}  // namespace game
