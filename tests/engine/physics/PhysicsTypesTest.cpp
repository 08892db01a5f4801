#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"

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

  std::unique_ptr<Object> object = info->CreateObject();
  auto* sphere = dynamic_cast<SphereCollider*>(object.get());
  ASSERT_NE(sphere, nullptr);
  LoadContext ctx(registry, "test.json");
  ASSERT_TRUE(info->ReadFields(info->SelfOf(*sphere), Json::parse(R"({"radius": 2.5, "isTrigger": true})"), ctx));
  GameObject* go = world->CreateGameObject("Loaded");
  auto* attached = static_cast<SphereCollider*>(
      go->AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(object.release())), 0, 0));
  EXPECT_TRUE(attached->IsTrigger());
  EXPECT_FLOAT_EQ(attached->GetRadius(), 2.5f);
  EXPECT_TRUE(Physics().CheckSphere({2.4f, 0, 0}, 0.01f));
}

}  // namespace
