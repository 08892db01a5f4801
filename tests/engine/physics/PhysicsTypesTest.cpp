/*
 * Checks how physics components are described to the type registry, filled from JSON and cloned,
 * and how queries follow their transforms. The first two tests use a registry of their own, while
 * the cloning test registers into TypeRegistry::Instance(), because Instantiate is passed no
 * registry. Loaded or cloned colliders are then probed with real queries, so a value has to reach
 * the physics world and not just the getter. The last test alternates transform or size changes
 * with queries and never steps in between.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "support/FieldChecks.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {

class PhysicsTypesTest : public enginetest::PhysicsFixture {};

TEST_F(PhysicsTypesTest, DesignerFieldsShapeTheColliderWhenItJoins) {
  TypeRegistry registry;
  RegisterPhysicsTypes(registry);
  const TypeInfo* info = registry.Find("SphereCollider");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->HasField("radius"));
  EXPECT_TRUE(info->HasField("isTrigger"));  // inherited from Collider
  EXPECT_TRUE(registry.Find("Collider")->IsAbstract());
  ASSERT_NE(registry.Find("CharacterController"), nullptr);
  EXPECT_TRUE(registry.Find("CharacterController")->HasField("slopeLimit"));

  // The object starts out detached, and its fields are read before AttachComponent. The collider
  // therefore joins the world with its radius and trigger flag already set.
  std::unique_ptr<Object> object = info->CreateObject();
  auto* sphere = dynamic_cast<SphereCollider*>(object.get());
  ASSERT_NE(sphere, nullptr);
  LoadContext ctx(registry, "test.json");
  ASSERT_TRUE(info->ReadFields(info->SelfOf(*sphere), Json::parse(R"({"radius": 2.5, "isTrigger": true})"), ctx));
  GameObject* go = world->CreateGameObject("Loaded");
  // Ownership passes from the Object pointer to a Component pointer, so `object` is empty
  // afterwards. The unchecked downcast is valid because the dynamic_cast above has already shown
  // that this is a SphereCollider.
  auto* attached = static_cast<SphereCollider*>(
      go->AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(object.release())), 0, 0));
  EXPECT_TRUE(attached->IsTrigger());
  EXPECT_FLOAT_EQ(attached->GetRadius(), 2.5f);
  // The probe spans x 2.39 to 2.41, so a sphere at the origin answers only if its radius is at
  // least 2.39, as the loaded 2.5 is.
  EXPECT_TRUE(Physics().CheckSphere({2.4f, 0, 0}, 0.01f));
}

TEST_F(PhysicsTypesTest, OutOfRangeDesignerValuesAreClampedWithWarningsNamingTheField) {
  TypeRegistry registry;
  RegisterPhysicsTypes(registry);
  // Each row gives a type name, the JSON to read, the expected warnings and a check on the
  // resulting object. Two outcomes are told apart: a setter may change the value (drag -1 becomes
  // 0), or the value is refused and the old one stays (mass 0 leaves 1, not the minimum 1e-07).
  enginetest::RunFieldChecks(
      registry, {
                    {"CharacterController",
                     R"({"radius": -1, "slopeLimit": 400, "skinWidth": 0, "height": -3, "stepOffset": 0.2})",
                     {"field 'radius': -1 was changed to 0 by its setter",
                      "field 'slopeLimit': 400 was changed to 180 by its setter",
                      "field 'skinWidth': 0 was changed to 0.001 by its setter",
                      "field 'height': -3 was changed to 0 by its setter"},
                     [](Object& o) {
                       auto& c = dynamic_cast<CharacterController&>(o);
                       EXPECT_FLOAT_EQ(c.GetRadius(), 0.f);
                       EXPECT_FLOAT_EQ(c.GetSlopeLimit(), 180.f);
                       EXPECT_FLOAT_EQ(c.GetSkinWidth(), 1e-3f);
                       EXPECT_FLOAT_EQ(c.GetHeight(), 0.f);
                       // 0.2 is acceptable as given, so the row lists no warning for stepOffset.
                       EXPECT_FLOAT_EQ(c.GetStepOffset(), 0.2f);
                     }},
                    {"SphereCollider",
                     R"({"radius": -2})",
                     {"field 'radius': -2 was changed to 0"},
                     [](Object& o) { EXPECT_FLOAT_EQ(dynamic_cast<SphereCollider&>(o).GetRadius(), 0.f); }},
                    {"BoxCollider",
                     R"({"size": [-1, 2, -3]})",
                     {"field 'size': (-1, 2, -3) was changed to (1, 2, 3)"},
                     [](Object& o) { EXPECT_EQ(dynamic_cast<BoxCollider&>(o).GetSize(), Vector3(1, 2, 3)); }},
                    {"CapsuleCollider",
                     R"({"radius": -1, "height": -1, "direction": 5})",
                     {"field 'radius': -1 was changed to 0", "field 'height': -1 was changed to 0",
                      "field 'direction': 5 is out of range (0..2); kept 1"},
                     [](Object& o) { EXPECT_EQ(dynamic_cast<CapsuleCollider&>(o).GetDirection(), 1); }},
                    {"Rigidbody",
                     R"({"mass": 0, "drag": -1, "angularDrag": -2})",
                     {"field 'mass': 0 is out of range (at least 1e-07); kept 1", "field 'drag': -1 was changed to 0",
                      "field 'angularDrag': -2 was changed to 0"},
                     [](Object& o) {
                       auto& r = dynamic_cast<Rigidbody&>(o);
                       EXPECT_FLOAT_EQ(r.GetMass(), 1.f);
                       EXPECT_FLOAT_EQ(r.GetDrag(), 0.f);
                     }},
                });
}

TEST_F(PhysicsTypesTest, ClonesCarryMeshesHeightFieldsAndMaterialsSetFromCode) {
  RegisterCoreTypes(TypeRegistry::Instance());
  RegisterPhysicsTypes(TypeRegistry::Instance());
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Two triangles cover the 10 by 10 square. In both, the cross product of the first two edges,
  // such as (10,0,10) x (10,0,0), points to +y.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  auto material = std::make_shared<PhysicMaterial>();
  GameObject* floor = world->CreateGameObject("Floor");
  auto* collider = floor->AddComponent<MeshCollider>();
  collider->SetMesh(mesh);
  collider->SetSharedMaterial(material);
  auto field = std::make_shared<HeightField>();
  // Two samples a side make a single cell, and heights holds samplesX * samplesZ = 4 entries.
  field->samplesX = field->samplesZ = 2;
  field->heights = {0, 0, 0, 0};
  floor->AddComponent<TerrainCollider>()->SetHeightField(field);

  GameObject* clone = Instantiate(*floor, Vector3(20, 1, 0), Quaternion::identity);
  ASSERT_NE(clone, nullptr);
  auto* cloned = clone->GetComponent<MeshCollider>();
  // Comparing shared pointers tests identity: the clone must share the very same mesh, since an
  // equal copy would fail.
  EXPECT_EQ(cloned->GetMesh(), mesh);
  EXPECT_EQ(cloned->GetSharedMaterial(), material);
  EXPECT_EQ(clone->GetComponent<TerrainCollider>()->GetHeightField(), field);
  RaycastHit hit;
  // The clone's mesh spans x 15 to 25 at y = 1, under the ray at x = 21. The original's mesh ends
  // at x = 5 and cannot answer for it.
  EXPECT_TRUE(Physics().Raycast({21, 4, 1}, {0, -1, 0}, hit)) << "the clone's mesh collides where it was placed";
}

}  // namespace

namespace {

// Queries in a row skip the sync walk while nothing moved; a move of the
// collider's parent, of the collider itself or of its size between two
// queries must still reach the second one.
TEST_F(PhysicsTypesTest, QueriesInARowStillSeeEveryMoveBetweenThem) {
  GameObject* parent = world->CreateGameObject("Parent");
  SphereCollider* sphere = AddSphere("Ball", {0, 0, 0}, 0.5f);
  // With false the local position is kept. Both objects sit at the origin, so the ball does not
  // move yet.
  sphere->GetTransform().SetParent(&parent->GetTransform(), false);
  EXPECT_TRUE(Physics().CheckSphere({0, 0, 0}, 0.1f));
  EXPECT_TRUE(Physics().CheckSphere({0, 0, 0}, 0.1f)) << "nothing moved: the same answer";
  parent->GetTransform().SetPosition({10, 0, 0});
  EXPECT_FALSE(Physics().CheckSphere({0, 0, 0}, 0.1f)) << "the parent's move carried it away";
  EXPECT_TRUE(Physics().CheckSphere({10, 0, 0}, 0.1f));
  // Local (0, 0, 5) under a parent at (10, 0, 0) puts the ball at world (10, 0, 5).
  sphere->GetTransform().SetLocalPosition({0, 0, 5});
  EXPECT_FALSE(Physics().CheckSphere({10, 0, 0}, 0.1f));
  EXPECT_TRUE(Physics().CheckSphere({10, 0, 5}, 0.1f));
  sphere->SetRadius(3.0f);
  // From centre z = 5 the new radius reaches z = 8, past the probe at 7.8; the old 0.5 stopped at
  // 5.5.
  EXPECT_TRUE(Physics().CheckSphere({10, 0, 7.8f}, 0.1f)) << "a new size counts without any move";
}

}  // namespace
