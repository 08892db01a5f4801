/*
 * Connects a collider component to the physics world: OnEnable registers it, while OnDisable,
 * OnDestroy and the destructor take it out. A non-null world_ together with proxy_ >= 0 means
 * registered, and the code here tests that pair before it calls into the world. Changes made while
 * unregistered stay in the fields only.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
  // Covers a collider destroyed while still registered, which would leave the world with a
  // dangling pointer.
  if (world_ && proxy_ >= 0) world_->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_ && proxy_ >= 0) world_->TriggerChanged(*this);
}

PhysicMaterial& Collider::GetMaterial() {
  if (!material_) material_ = std::make_shared<PhysicMaterial>(GetGameObject().GetName() + " (material)");
  return *material_;
}

Bounds Collider::GetBounds() const {
  if (!world_ || proxy_ < 0) return Bounds(GetTransform().GetPosition(), Vector3::zero);
  // Syncing first picks up a transform moved since the last step; otherwise the bounds would be
  // those of the old pose.
  world_->SyncOne(proxy_);
  return world_->Proxy(proxy_).bounds;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  if (!world_ || proxy_ < 0) return GetTransform().GetPosition();
  world_->SyncOne(proxy_);
  return world_->ClosestPoint(proxy_, point);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& point) const { return GetBounds().ClosestPoint(point); }

Rigidbody* Collider::GetAttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody>(); }

void Collider::ShapeChanged() {
  if (world_ && proxy_ >= 0) world_->ShapeChanged(*this);
}

void Collider::Awake() {}

void Collider::OnEnable() {
  // Without a world the collider stays unregistered, so GetBounds and ClosestPoint fall back to
  // the object's position.
  World* world = World::CurrentOrNull();
  if (!world) {
    Log::Error("collider on '{}' enabled without a world; it takes no part in physics", GetGameObject().GetName());
    return;
  }
  world->GetOrAddSystem<PhysicsSystem>().Internal().Add(*this);
}

void Collider::OnDisable() {
  if (world_ && proxy_ >= 0) world_->Remove(*this);
}

void Collider::OnDestroy() {
  if (world_ && proxy_ >= 0) world_->Remove(*this);
}

void Collider::Describe(TypeBuilder<Collider>& type) {
  // The physic material is set from code: clones share it.
  type.Field("isTrigger", &Collider::isTrigger_).Clone([](const Collider& from, Collider& to) {
    // Copies the pointer, not the material: a later edit through GetMaterial on either collider
    // shows on both.
    to.material_ = from.material_;
  });
}

}  // namespace engine
