/*
 * Builds small scenes, steps the world and checks how solid contacts, gravity, layers and
 * materials behave. Logs and bodies are attached before the first step, so a ContactLog misses
 * none of the messages being counted. Most expected numbers follow from the step count times 0.02
 * s. The last test runs no step and looks at material objects alone.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using enginetest::ContactLog;

namespace {

class CollisionTest : public enginetest::PhysicsFixture {};

TEST_F(CollisionTest, DroppedSphereLandsWithAnUpwardContactNormal) {
  AddFloor();
  SphereCollider* ball = AddSphere("Ball", {0, 3, 0}, 0.5f);
  auto* body = ball->GetGameObject().AddComponent<Rigidbody>();
  auto* log = ball->GetGameObject().AddComponent<ContactLog>();
  // The ball's underside starts 2.5 m up, so it lands after about 0.71 s, near step 36. The
  // remaining 60 or so steps of the 2 s leave room for the stay messages and for coming to rest.
  Steps(100);
  ASSERT_EQ(log->Count("collisionEnter:Floor"), 1u);
  EXPECT_GT(log->Count("collisionStay:Floor"), 10u);
  const Collision& first = log->collisions.front();
  ASSERT_FALSE(first.contacts.empty());
  EXPECT_GT(first.contacts[0].normal.y, 0.99f);        // from the floor towards the ball
  // The ball arrives at about 7 m/s and covers 0.14 m in one step, which the 0.2 tolerance takes
  // in.
  EXPECT_NEAR(first.contacts[0].point.y, 0.0f, 0.2f);  // one step's fall deep at most
  EXPECT_EQ(first.thisCollider, ball);
  // The floor as seen from the ball at impact: coming up at the falling speed.
  EXPECT_GT(first.relativeVelocity.y, 5.0f);
  EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->GetVelocity().y, 0.0f, 0.05f);

  // Lifted away by hand: the contact ends.
  body->SetKinematic(true);
  ball->GetTransform().SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_EQ(log->Count("collisionExit:Floor"), 1u);
}

TEST_F(CollisionTest, FreeFallFollowsGravityAndImpulsesThrow) {
  EXPECT_EQ(Physics().GetGravity(), Vector3(0, -9.81f, 0));
  SphereCollider* ball = AddSphere("Ball", {0, 100, 0}, 0.5f);
  auto* body = ball->GetGameObject().AddComponent<Rigidbody>();
  Steps(25);
  EXPECT_NEAR(body->GetVelocity().y, -9.81f * 0.5f, 0.05f);
  // 50 steps make 1 s, so an added 5 m/s along x carries the ball 5 m sideways while it goes on
  // falling.
  body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
  Steps(50);
  EXPECT_NEAR(ball->GetTransform().GetPosition().x, 5.0f, 0.1f);
  // Both calls are needed to hold the ball still: with gravity left on, ten steps would drop it
  // about 0.2 m.
  body->SetUseGravity(false);
  body->SetVelocity(Vector3::zero);
  const float y = ball->GetTransform().GetPosition().y;
  Steps(10);
  EXPECT_NEAR(ball->GetTransform().GetPosition().y, y, 1e-3f);
}

TEST_F(CollisionTest, KinematicBoxTouchingStaticGroundReportsTheContact) {
  AddFloor();
  BoxCollider* box = AddBox("Leaper", {0, 3, 0}, {1, 1, 1});
  box->GetGameObject().AddComponent<Rigidbody>()->SetKinematic(true);
  auto* log = box->GetGameObject().AddComponent<ContactLog>();
  auto* groundLog = Make("unused")->AddComponent<ContactLog>();
  (void)groundLog;
  Step();
  EXPECT_TRUE(log->lines.empty());
  // A centre at 0.45 with a half height of 0.5 puts the underside at -0.05, just inside the floor.
  box->GetGameObject().GetComponent<Rigidbody>()->MovePosition({0, 0.45f, 0});
  Step();
  ASSERT_EQ(log->Count("collisionEnter:Floor"), 1u);
  ASSERT_FALSE(log->collisions.front().contacts.empty());
  EXPECT_GT(log->collisions.front().contacts[0].normal.y, 0.99f);
  box->GetTransform().SetPosition({0, 3, 0});
  Step();
  EXPECT_EQ(log->Count("collisionExit:Floor"), 1u);
}

TEST_F(CollisionTest, LayerMatrixStopsDynamicContacts) {
  Physics().IgnoreLayerCollision(0, 11);
  AddFloor();
  // The floor is on the default layer 0, so this pair is the ignored one. In 1 s the ball falls
  // about 4.9 m, far below the 0.5 it would rest at.
  SphereCollider* ghost = AddSphere("Ghost", {0, 1, 0}, 0.5f, false, 11);
  ghost->GetGameObject().AddComponent<Rigidbody>();
  Steps(50);
  EXPECT_LT(ghost->GetTransform().GetPosition().y, -1.0f);  // fell through the floor
}

TEST_F(CollisionTest, SharedMaterialIsOneObject) {
  auto ice = std::make_shared<PhysicMaterial>("Ice");
  SphereCollider* a = AddSphere("A", {0, 0, 0}, 0.5f);
  SphereCollider* b = AddSphere("B", {5, 0, 0}, 0.5f);
  a->SetSharedMaterial(ice);
  b->SetSharedMaterial(ice);
  a->GetMaterial().dynamicFriction = 0.0f;
  EXPECT_EQ(b->GetSharedMaterial()->dynamicFriction, 0.0f);
  // When the two modes differ, Maximum wins over Average and gives 0.6; with Average on both sides
  // the result is (0.2 + 0.6) / 2 = 0.4.
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Maximum),
                  0.6f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Average),
                  0.4f);
}

}  // namespace
