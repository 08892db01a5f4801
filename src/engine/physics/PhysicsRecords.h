#pragma once
// Small value types of the physics area: query options, hit and contact
// records, controller move results.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class CharacterController;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal reads the world's
// physics settings (queriesHitTriggers).
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

enum class ForceMode : uint8_t {
  Force,           // mass-scaled, over the step
  Acceleration,    // ignores mass, over the step
  Impulse,         // mass-scaled, at once
  VelocityChange,  // ignores mass, at once
};

// What a CharacterController::Move touched, as bits.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) { return (flags & bit) != CollisionFlags::None; }

// One query hit. The collider is a handle, so a hit kept around reads as
// null once the collider is gone.
struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;  // surface normal at the point, facing the query
  float distance = 0.0f;

  Transform* GetTransform() const;
  GameObject* GetGameObject() const;
  Rigidbody* GetRigidbody() const;
};

// One contact of a collision, seen from the receiving collider: `normal`
// points from the other collider towards the receiver; `separation` is
// negative while the surfaces overlap.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;
};

// A contact between two solid colliders, passed to OnCollisionEnter/Stay/Exit
// of the receiver's components. The pointers are valid during the call only.
struct Collision {
  Collider* collider = nullptr;        // the other side
  Collider* thisCollider = nullptr;    // the receiving side
  std::vector<ContactPoint> contacts;  // empty on exit
  Vector3 relativeVelocity;            // velocity of the other side minus the receiver's

  GameObject* GetGameObject() const;  // of the other side
  Transform* GetTransform() const;
  Rigidbody* GetRigidbody() const;
};

// Sent to the controller's components while CharacterController::Move
// touches something. Valid during the call only.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;    // unit direction of the sweep that hit
  float moveLength = 0.0f;  // length that sweep asked for

  GameObject* GetGameObject() const;
  Transform* GetTransform() const;
};

}  // namespace engine
