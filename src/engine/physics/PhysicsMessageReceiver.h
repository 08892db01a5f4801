#pragma once
// What a component implements to be told about contacts. After each fixed
// step the physics world sends trigger and collision messages to the
// receivers among the components of both colliders' objects, and, for a
// collider on a child of a rigidbody, to the receivers on the rigidbody's
// object as well. CharacterController::Move sends OnControllerColliderHit to
// the receivers on the controller's object. Components that do not implement
// this are never visited with a message.
//
//   class Pickup : public engine::Component, public engine::PhysicsMessageReceiver {
//     void OnTriggerEnter(engine::Collider& other) override;
//   };

namespace engine {

class Collider;
struct Collision;
struct ControllerColliderHit;

class PhysicsMessageReceiver {
 public:
  virtual ~PhysicsMessageReceiver() = default;

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
};

}  // namespace engine
