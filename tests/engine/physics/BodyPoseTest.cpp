// A pose the game gives a rigid body's transform between steps is where the
// next step starts from, however small the change and whichever transform
// (world, local, a parent's) carries it; a body nobody touches flies on from
// where its last step left it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// Angle in degrees between two orientations, precise for tiny turns (the dot
// product's arc cosine is not).
float TurnBetween(const Quaternion& a, const Quaternion& b) {
  const Quaternion d = Quaternion::Inverse(a) * b;
  const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::atan2(sine, std::fabs(d.w)) * 57.29577951308232f;
}

class BodyPoseTest : public enginetest::PhysicsFixture {
 protected:
  // A weightless 1 x 1 x 4 box body under a turned dock, as boats are spawned;
  // no drag, so each step moves it by exactly its velocities.
  Rigidbody* AddBody(bool kinematic) {
    dock = Make("Dock");
    dock->GetTransform().SetPosition({3, 0, 2});
    dock->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* go = Make("Body", dock);
    go->GetTransform().SetLocalPosition({0, 1, 0});
    go->AddComponent<BoxCollider>()->SetSize({1, 1, 4});
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    body->SetKinematic(kinematic);
    return body;
  }
  GameObject* dock = nullptr;
};

struct PoseChange {
  const char* name;
  std::function<void(Transform& body, Transform& dock)> apply;
};

void PrintTo(const PoseChange& change, std::ostream* out) { *out << change.name; }

// Large and small, on the body's object and on its parent, world and local.
const PoseChange kChanges[] = {
    {"world rotation, 30 degrees",
     [](Transform& t, Transform&) { t.SetRotation(Quaternion::Euler(0, 30, 0) * t.GetRotation()); }},
    {"world rotation, 0.1 degree",
     [](Transform& t, Transform&) { t.SetRotation(Quaternion::Euler(0, 0.1f, 0) * t.GetRotation()); }},
    {"local rotation, 0.05 degree about x",
     [](Transform& t, Transform&) { t.SetLocalRotation(t.GetLocalRotation() * Quaternion::Euler(0.05f, 0, 0)); }},
    {"local euler angles, 0.1 degree of yaw",
     [](Transform& t, Transform&) {
       const Vector3 e = t.GetLocalEulerAngles();
       t.SetLocalEulerAngles({e.x, e.y + 0.1f, e.z});
     }},
    {"world position, 2 m", [](Transform& t, Transform&) { t.SetPosition(t.GetPosition() + Vector3(2, 0, 0)); }},
    {"world position, 4 micrometres",
     [](Transform& t, Transform&) { t.SetPosition(t.GetPosition() + Vector3(4e-6f, 0, 0)); }},
    {"local position, 1 m",
     [](Transform& t, Transform&) { t.SetLocalPosition(t.GetLocalPosition() + Vector3(0, 0, 1)); }},
    {"position and rotation at once",
     [](Transform& t, Transform&) {
       t.SetPositionAndRotation({-4, 1, 7}, Quaternion::Euler(0, 200, 0));
     }},
    {"parent turned 0.1 degree",
     [](Transform&, Transform& d) { d.SetRotation(Quaternion::Euler(0, 0.1f, 0) * d.GetRotation()); }},
    {"parent moved 3 m", [](Transform&, Transform& d) { d.SetPosition(d.GetPosition() + Vector3(0, 0, 3)); }},
};

class BodyPoseChangeTest : public BodyPoseTest, public ::testing::WithParamInterface<PoseChange> {};

std::string ChangeName(const ::testing::TestParamInfo<PoseChange>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Changes, BodyPoseChangeTest, ::testing::ValuesIn(kChanges), ChangeName);

TEST_P(BodyPoseChangeTest, ADynamicBodyStartsItsStepFromThePoseSetAndIntegratesFromThere) {
  const PoseChange& change = GetParam();
  Rigidbody* body = AddBody(false);
  const Vector3 velocity{0.5f, 0, -1.0f};
  const Vector3 spin{0, 1.0f, 0};  // rad/s about world up
  body->SetVelocity(velocity);
  body->SetAngularVelocity(spin);
  Steps(3);
  Transform& t = body->GetTransform();
  change.apply(t, dock->GetTransform());
  const Vector3 setPosition = t.GetPosition();
  const Quaternion setRotation = t.GetRotation();
  Step();
  const Quaternion turned = Quaternion::AngleAxis(kStep * 57.29577951308232f, spin) * setRotation;
  EXPECT_LT(Vector3::Distance(t.GetPosition(), setPosition + velocity * kStep), 2e-6f);
  EXPECT_LT(TurnBetween(t.GetRotation(), turned), 0.002f);
  EXPECT_LT(Vector3::Distance(body->GetVelocity(), velocity), 1e-5f);
}

TEST_F(BodyPoseTest, SmallTurnsAndNudgesEveryFrameAddUp) {
  // A boat turning slowly: each frame's change is below any "same pose" tolerance.
  Rigidbody* body = AddBody(false);
  Transform& t = body->GetTransform();
  const Quaternion startRotation = t.GetRotation();
  const Vector3 startPosition = t.GetPosition();
  for (int i = 0; i < 50; ++i) {
    const Vector3 e = t.GetLocalEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y + 0.1f, e.z});
    t.SetPosition(t.GetPosition() + Vector3(4e-6f, 0, 0));
    Step();
  }
  EXPECT_NEAR(TurnBetween(startRotation, t.GetRotation()), 5.0f, 0.01f);
  EXPECT_NEAR(t.GetPosition().x - startPosition.x, 2e-4f, 3e-5f);  // each nudge rounds to whole float steps at x = 3
}

TEST_P(BodyPoseChangeTest, AKinematicBodyKeepsThePoseSetAndItsColliderIsThere) {
  const PoseChange& change = GetParam();
  Rigidbody* body = AddBody(true);
  Steps(2);
  Transform& t = body->GetTransform();
  change.apply(t, dock->GetTransform());
  const Vector3 setPosition = t.GetPosition();
  const Quaternion setRotation = t.GetRotation();
  Step();
  EXPECT_EQ(t.GetPosition().x, setPosition.x);
  EXPECT_EQ(t.GetPosition().z, setPosition.z);
  EXPECT_LT(TurnBetween(t.GetRotation(), setRotation), 1e-4f);
  // Rays probe the top face around one far corner of the box, 3 mm inside
  // and outside it: a collider a tenth of a degree behind fails one of them.
  for (const Vector3& corner : {Vector3(0.5f, 0.5f, 2.0f), Vector3(-0.5f, 0.5f, 2.0f)}) {
    const Vector3 inside = setPosition + setRotation * (corner - Vector3(corner.x * 0.006f, 0, 0.003f));
    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(inside + Vector3(0, 5, 0), Vector3::down, hit, 10.0f));
    EXPECT_NEAR(hit.point.y, inside.y, 1e-4f);
    const Vector3 beside = setPosition + setRotation * (corner + Vector3(corner.x * 0.006f, 0, -0.003f));
    EXPECT_FALSE(Physics().Raycast(beside + Vector3(0, 5, 0), Vector3::down, 10.0f));
  }
}

TEST_F(BodyPoseTest, SmallKinematicMovesReachTheColliderEveryStep) {
  Rigidbody* body = AddBody(true);
  Transform& t = body->GetTransform();
  const Quaternion start = t.GetRotation();
  for (int i = 0; i < 10; ++i) {
    body->MoveRotation(Quaternion::Euler(0, 0.07f, 0) * t.GetRotation());
    Step();
  }
  EXPECT_NEAR(TurnBetween(start, t.GetRotation()), 0.7f, 0.01f);
  // The bounds of the turned box reach as far as its corners do.
  const Bounds bounds = body->GetGameObject().GetComponent<BoxCollider>()->GetBounds();
  float reach = -1e9f;
  for (float x : {-0.5f, 0.5f})
    for (float z : {-2.0f, 2.0f}) reach = std::max(reach, (t.GetPosition() + t.GetRotation() * Vector3(x, 0, z)).x);
  EXPECT_NEAR(bounds.max().x, reach, 1e-4f);
}

TEST_F(BodyPoseTest, AnUntouchedBodyFliesOnFromWhereItsLastStepLeftIt) {
  // Everything around it changes: other transforms move every frame, queries
  // run between the steps, the body's own settings and colliders change. None
  // of it may put the body back where it was at some earlier step.
  Rigidbody* body = AddBody(false);
  Transform& t = body->GetTransform();
  const Vector3 velocity{1.0f, 0, 0.5f};
  const Vector3 spin{0, 0.5f, 0};
  body->SetVelocity(velocity);
  body->SetAngularVelocity(spin);
  BoxCollider* wanderer = AddBox("Wanderer", {50, 0, 50}, {1, 1, 1});
  auto* spare = body->GetGameObject().AddComponent<SphereCollider>();
  spare->SetRadius(0.1f);
  Step();
  Vector3 position = t.GetPosition();
  Quaternion rotation = t.GetRotation();
  for (int i = 0; i < 60; ++i) {
    wanderer->GetTransform().SetPosition({50, 0, 50.0f + 0.1f * static_cast<float>(i)});
    RaycastHit hit;
    Physics().Raycast({0, 10, 0}, Vector3::down, hit, 20.0f);
    if (i == 20) body->SetMass(3.0f);
    if (i == 30) spare->SetEnabled(false);
    if (i == 40) spare->SetEnabled(true);
    Step();
    position = position + velocity * kStep;
    rotation = Quaternion::AngleAxis(spin.Magnitude() * kStep * 57.29577951308232f, spin) * rotation;
    EXPECT_LT(Vector3::Distance(t.GetPosition(), position), 1e-4f) << "step " << i;
    ASSERT_LT(TurnBetween(t.GetRotation(), rotation), 0.01f) << "step " << i;
  }
}

// A box sliding into the corner of a wall is turned by the contact unless its
// rotation is frozen; frozen, the step never turns it, yet a turn the game
// sets still holds, and the step does not spin it on from there.
TEST_F(BodyPoseTest, FrozenRotationKeepsContactsFromTurningTheBodyButNotTheGame) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    SetUp();
    AddBox("Wall", {0.8f, 0, 3}, {1, 2, 0.5f});
    BoxCollider* box = AddBox("Hull", {0, 0, 0}, {1, 1, 2});
    auto* body = box->GetGameObject().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(frozen);
    EXPECT_EQ(body->GetFreezeRotation(), frozen);
    Transform& t = box->GetTransform();
    for (int i = 0; i < 60; ++i) {
      body->SetVelocity({0, 0, 3});
      Step();
    }
    const float turned = TurnBetween(Quaternion::identity, t.GetRotation());
    if (!frozen) {
      EXPECT_GT(turned, 1.0f);  // the case the constraint exists for
      continue;
    }
    EXPECT_EQ(turned, 0.0f);
    EXPECT_EQ(body->GetAngularVelocity(), Vector3::zero);
    const Quaternion heading = Quaternion::Euler(0, 0.1f, 0);
    t.SetRotation(heading);
    body->SetAngularVelocity({0, 2, 0});  // frozen axes ignore it
    Step();
    EXPECT_LT(TurnBetween(t.GetRotation(), heading), 1e-4f);
  }
}

TEST_F(BodyPoseTest, FrozenPositionAxesHoldAgainstGravityAndVelocity) {
  Rigidbody* body = AddSphere("Ball", {0, 5, 0}, 0.5f)->GetGameObject().AddComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  EXPECT_TRUE(body->GetFreezeRotation());
  body->SetVelocity({1, 4, 0});
  Steps(50);
  const Vector3 p = body->GetTransform().GetPosition();
  EXPECT_EQ(p.y, 5.0f);
  EXPECT_NEAR(p.x, 1.0f, 0.01f);
  body->SetFreezeRotation(false);  // leaves the position axes as they were
  EXPECT_EQ(body->GetConstraints(), RigidbodyConstraints::FreezePositionY);
}

}  // namespace
