/*
 * Makes the physics enums and components known to a TypeRegistry in a single pass. The enums go in
 * first, each as a table pairing a name with its value, then the components, each under its class
 * name. What a component reads and writes is not listed here: it sits in the class's own Describe,
 * as in Rigidbody, SphereCollider and TerrainCollider. The function keeps no state of its own;
 * everything lands in the registry passed in.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/serialization/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

// Fields are written straight into the members before the component is
// enabled; the shape is read when it joins the physics world.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  // The strings are independent of the C++ enumerators, so renaming an enumerator leaves its
  // registered name as it was.
  registry.RegisterEnum<QueryTriggerInteraction>("QueryTriggerInteraction",
                                                 {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                                  {"Ignore", QueryTriggerInteraction::Ignore},
                                                  {"Collide", QueryTriggerInteraction::Collide}});
  registry.RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                 {"Acceleration", ForceMode::Acceleration},
                                                 {"Impulse", ForceMode::Impulse},
                                                 {"VelocityChange", ForceMode::VelocityChange}});
  registry.RegisterEnum<CollisionFlags>("CollisionFlags", {{"None", CollisionFlags::None},
                                                           {"Sides", CollisionFlags::Sides},
                                                           {"Above", CollisionFlags::Above},
                                                           {"Below", CollisionFlags::Below}});
  registry.RegisterEnum<PhysicMaterialCombine>("PhysicMaterialCombine", {{"Average", PhysicMaterialCombine::Average},
                                                                         {"Minimum", PhysicMaterialCombine::Minimum},
                                                                         {"Multiply", PhysicMaterialCombine::Multiply},
                                                                         {"Maximum", PhysicMaterialCombine::Maximum}});

  // SphereCollider and TerrainCollider name Collider as their base in Describe, so it has an entry
  // of its own, placed ahead of them.
  registry.Register<Collider>("Collider");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<MeshCollider>("MeshCollider");
  registry.Register<TerrainCollider>("TerrainCollider");
  registry.Register<CharacterController>("CharacterController");
  // RigidbodyConstraints has no enum entry above: Rigidbody's Describe offers only the
  // freezeRotation switch, a bool over three of its bits.
  registry.Register<Rigidbody>("Rigidbody");
}

}  // namespace engine
