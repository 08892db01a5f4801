#pragma once
// Base of every collider component. A collider takes part in physics while
// it is enabled and its object is active: it blocks character controllers,
// answers queries and produces trigger or collision messages. Its pose
// follows the object's Transform (synced lazily before each step and query).
//
// Trigger rule: a pair fires trigger messages when at least one side is a
// trigger and the layers collide; no rigidbody is needed on either side,
// static colliders and character controllers count.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class TypeRegistry;

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ShapeDesc;
}

class Collider : public Component {
 public:
  static void Describe(TypeBuilder<Collider>& type);
  Collider() = default;
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // Shared by reference: editing the material affects every collider holding it.
  const std::shared_ptr<PhysicMaterial>& GetSharedMaterial() const { return material_; }
  // Read by the dynamics solver when the collider joins the world or reshapes.
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    ShapeChanged();
  }
  // The collider's material, creating a private one on first use (never null).
  PhysicMaterial& GetMaterial();

  // World-space axis-aligned box around the collider (pose synced first).
  // Empty (centre at the object, zero size) while the collider is disabled.
  Bounds GetBounds() const;
  // Nearest point on the collider's volume (the point itself when inside).
  // Meshes and terrains answer on their bounds.
  Vector3 ClosestPoint(const Vector3& point) const;
  Vector3 ClosestPointOnBounds(const Vector3& point) const;

  // The rigidbody this collider belongs to: on its object, else on the
  // nearest parent that has one (null when none does).
  Rigidbody* GetAttachedRigidbody() const;

  // Internal: the shape in the object's local frame.
  virtual void DescribeShape(detail::ShapeDesc& desc) const = 0;
  int ProxyIndex() const { return proxy_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses call this when a shape parameter changes.
  void ShapeChanged();
  // Null while the collider is not registered (disabled, inactive or destroyed).
  PhysicsWorld* GetPhysicsWorld() const { return world_; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  int proxy_ = -1;
  bool isTrigger_ = false;
  std::shared_ptr<PhysicMaterial> material_;
};

}  // namespace engine
