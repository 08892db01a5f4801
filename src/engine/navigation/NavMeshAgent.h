#pragma once
// Moves its object along a navigation mesh. The agent is on the mesh while
// enabled and placed on a live surface (within about one radius sideways and
// one height vertically of the mesh); it leaves the mesh when disabled, when
// its surface goes away, or when its object is moved off the mesh.
//
// Path requests are asynchronous by one update: SetDestination returns at
// once with pathPending() true; the next navigation update (this frame's when
// called from Update or from a behaviour tree) computes the path, and from
// then pathPending() is false and pathStatus(), hasPath() and
// remainingDistance() describe it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshPath.h"

#include <cstdint>

namespace engine {

class NavMeshSurface;
class NavigationSystem;

class NavMeshAgent final : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshAgent>& type);
  // Designer fields, read every update.
  float speed = 3.5f;             // top speed, m/s
  float angularSpeed = 120.0f;    // turning, degrees/s (rotation only)
  float acceleration = 8.0f;      // m/s^2, also the braking rate
  float stoppingDistance = 0.0f;  // stops when the path end is this near
  float baseOffset = 0.0f;        // Transform height above the mesh point
  float radius = 0.5f;
  float height = 2.0f;
  bool autoBraking = true;        // slow down to stop at the path end
  bool updatePosition = true;     // write the position to the Transform
  bool updateRotation = true;     // turn the Transform towards the velocity
  bool isStopped = false;         // keeps the path but brakes to a halt
  bool obstacleAvoidance = true;  // steer around other agents
  int areaMask = NavMeshArea::kAllAreas;

  void OnEnable() override;
  void OnDisable() override;

  // False when the agent is not on a mesh (nothing is requested then).
  bool SetDestination(const Vector3& target);
  const Vector3& Destination() const { return destination_; }
  void ResetPath();
  // Moves the agent to the mesh point nearest `position` (dropping its path);
  // false when no live mesh is there.
  bool Warp(const Vector3& position);
  // A path from the agent's mesh position, not followed; false when off the mesh.
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

  bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
  bool HasPath() const { return hasPath_ && !pathPending_; }
  bool PathPending() const { return pathPending_; }
  NavMeshPathStatus PathStatus() const { return pathStatus_; }
  // Along the path from the agent to its end. Infinity while pending or when
  // the request found no path; 0 without a request.
  float RemainingDistance() const;
  Vector3 Velocity() const { return velocity_; }
  Vector3 DesiredVelocity() const { return desiredVelocity_; }
  // The simulated mesh position (the Transform's, less baseOffset, when updatePosition is on).
  Vector3 NextPosition() const { return position_; }
  NavMeshSurface* Surface() const;

 private:
  friend class NavigationSystem;
  bool TryAttach();
  void Detach();
  void PreUpdate();
  void PostUpdate(float deltaTime);
  void ResolvePath();
  void PlaceAt(NavMeshSurface& surface, const Vector3& meshPoint);
  void RemoveFromCrowd();
  Vector3 BaseOffsetVector() const { return Vector3(0.0f, baseOffset, 0.0f); }
  float DistanceToEndFromCorners() const;

  Ref<NavMeshSurface> surface_;
  int crowdIndex_ = -1;
  uint64_t attachGeneration_ = 0;  // surface generation of the last failed placement
  Vector3 position_;
  Vector3 lastWritten_;
  Vector3 destination_;
  Vector3 velocity_;
  Vector3 desiredVelocity_;
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool requested_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  mutable bool remainingValid_ = false;
  mutable float remainingCache_ = 0.0f;
};

}  // namespace engine
