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
#include "engine/render/HeightFieldAsset.h"
#include "engine/render/MeshAsset.h"

namespace engine {

// Fields are written straight into the members before the component is
// enabled; the shape is read when it joins the physics world.
void RegisterPhysicsTypes(TypeRegistry& registry) {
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

  registry.RegisterComponent<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_);
  registry.RegisterComponent<BoxCollider>("BoxCollider")
      .Base<Collider>()
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_);
  registry.RegisterComponent<SphereCollider>("SphereCollider")
      .Base<Collider>()
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_);
  registry.RegisterComponent<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
  registry.RegisterComponent<MeshCollider>("MeshCollider")
      .Base<Collider>()
      .FieldWith(
          "sharedMesh",
          [](MeshCollider& c, const Json& value, LoadContext& ctx) {
            if (!Codec<Ref<MeshAsset>>::Read(value, c.sharedMesh, ctx)) return false;
            if (const MeshAsset* asset = c.sharedMesh.Get()) {
              auto mesh = std::make_shared<TriangleMesh>();
              mesh->vertices = asset->Geometry().vertices;
              mesh->indices = asset->Geometry().indices;
              c.SetMesh(std::move(mesh));
            }
            return true;
          },
          [](const MeshCollider& c, Json& out, WriteContext& ctx) { Codec<Ref<MeshAsset>>::Write(out, c.sharedMesh, ctx); });
  registry.RegisterComponent<TerrainCollider>("TerrainCollider")
      .Base<Collider>()
      .FieldWith(
          "heightField",
          [](TerrainCollider& c, const Json& value, LoadContext& ctx) {
            if (!Codec<Ref<HeightFieldAsset>>::Read(value, c.heightField, ctx)) return false;
            if (const HeightFieldAsset* asset = c.heightField.Get()) {
              auto field = std::make_shared<HeightField>();
              field->samplesX = asset->SamplesX();
              field->samplesZ = asset->SamplesZ();
              field->heights = asset->Heights();
              field->size = asset->Size();
              c.SetHeightField(std::move(field));
            }
            return true;
          },
          [](const TerrainCollider& c, Json& out, WriteContext& ctx) {
            Codec<Ref<HeightFieldAsset>>::Write(out, c.heightField, ctx);
          });
  registry.RegisterComponent<CharacterController>("CharacterController")
      .Base<Collider>()
      .Field("center", &CharacterController::center_)
      .Field("radius", &CharacterController::radius_)
      .Field("height", &CharacterController::height_)
      .Field("slopeLimit", &CharacterController::slopeLimit_)
      .Field("stepOffset", &CharacterController::stepOffset_)
      .Field("skinWidth", &CharacterController::skinWidth_)
      .Field("minMoveDistance", &CharacterController::minMoveDistance_)
      .Field("detectCollisions", &CharacterController::detectCollisions_);
  registry.RegisterComponent<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_);
}

}  // namespace engine
