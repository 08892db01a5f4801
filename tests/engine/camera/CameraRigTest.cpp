/*
 * Builds camera rigs in code, steps the world and checks the pose and lens that reach the real
 * Camera. The virtual camera's stages turn the Follow and LookAt targets into a pose; the brain
 * picks the live virtual camera by priority, then by latest activation, and cuts or blends the
 * real camera to it. Changes to targets, priorities or stages show up at the next step, so pose
 * checks come after one. GroupFramingTest adds a target group with two members, whose bounds drive
 * the dolly or zoom of a GroupComposer.
 */
#include "support/WorldFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Composer.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/HardLookAt.h"
#include "engine/camera/PerlinNoise.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include "engine/camera/CameraTypes.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeRegistry.h"

using namespace engine;
using enginetest::WorldFixture;

namespace {

class CameraRigTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The screen size is static state of Camera, so it is set again for each test. The framing
    // test below computes its expected distance from this 16:9 shape.
    Camera::SetScreenSize(1920, 1080);
    GameObject* cam = Make("Main Camera");
    camera = cam->AddComponent<Camera>();
    brain = cam->AddComponent<CameraBrain>();
    // Linear over one second, so the blend progress equals the seconds elapsed and expected
    // positions can be worked out by hand.
    brain->DefaultBlend = {CameraBlendStyle::Linear, 1.0f, {}};
    target = &Make("Target")->GetTransform();
  }
  // With world-space binding and no damping, the camera stands at exactly target plus offset after
  // a step. The target starts at the origin, so the offset itself is the expected position and can
  // be compared with EXPECT_EQ.
  VirtualCamera* MakeVcam(const std::string& name, int priority, const Vector3& offset) {
    auto* v = Make(name)->AddComponent<VirtualCamera>();
    v->Priority = priority;
    v->Follow = target;
    auto* body = v->AddStage<Transposer>();
    body->BindingMode = TransposerBindingMode::WorldSpace;
    body->FollowOffset = offset;
    body->Damping = Vector3::zero;
    return v;
  }
  // Reads the real camera, after blending and noise, not the transform of a virtual camera.
  Vector3 CameraPosition() const { return camera->GetTransform().GetPosition(); }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  Transform* target = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityWinsAndTiesGoToTheLatest) {
  auto* a = MakeVcam("A", 10, Vector3(0, 0, -10));
  auto* b = MakeVcam("B", 10, Vector3(0, 0, -20));
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b) << "same priority: the later activation";
  // Switching A off and on makes it the latest activation, which is enough to win the tie at
  // priority 10.
  a->GetGameObject().SetActive(false);
  a->GetGameObject().SetActive(true);
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  // A higher priority outranks the activation order: A was activated last, yet B wins with 11.
  b->Priority = 11;
  Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

TEST_F(CameraRigTest, BlendProgressesOverTheDefaultTimeAndReportsEvents) {
  auto* a = MakeVcam("A", 10, Vector3(0, 0, -10));
  auto* b = MakeVcam("B", 20, Vector3(0, 0, -20));
  // B has the higher priority, so it must be off before the first step for A to go live first.
  b->GetGameObject().SetActive(false);
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> activations;
  std::vector<VirtualCamera*> finished;
  // The listener receives the incoming camera first, then the outgoing one; the pair checked at
  // the end relies on that order.
  brain->AddCameraActivatedListener([&](VirtualCamera* in, VirtualCamera* out) { activations.emplace_back(in, out); });
  brain->AddBlendFinishedListener([&](VirtualCamera* v) { finished.push_back(v); });
  Step(0.1f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending()) << "the first camera cuts in";
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, -10));

  a->GetGameObject().SetActive(false);  // the game switches cameras by activation
  b->GetGameObject().SetActive(true);
  // The step that notices the switch also advances the blend, so progress is already 0.25 here.
  // Position: -10 + 0.25 * (-20 + 10) = -12.5.
  Step(0.25f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(brain->BlendProgress(), 0.25f, 1e-5f);
  EXPECT_NEAR(CameraPosition().z, -12.5f, 1e-3f) << "linear: a quarter of the way from the still of A";
  // Two more quarters bring progress to 0.75: -10 - 7.5 = -17.5.
  for (int i = 0; i < 2; ++i) Step(0.25f);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CameraPosition().z, -17.5f, 1e-3f);
  // The fourth quarter completes the second, so the blend ends within this step and the camera
  // stands exactly at B's offset.
  Step(0.25f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, -20));
  // The cut to A at the start counts as an activation too, so B's is the second. A cut reports no
  // finished blend, which is why B is alone in `finished`.
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[1], std::make_pair(b, a));
  EXPECT_EQ(finished, (std::vector<VirtualCamera*>{b}));
}

TEST_F(CameraRigTest, EaseInOutAndCutCurves) {
  CameraBlendDefinition ease{CameraBlendStyle::EaseInOut, 2.0f, {}};
  // Evaluate takes a fraction of the blend, not seconds: with a duration of 2, an input of 0.5 is
  // the midpoint. The curve lies below the straight line near the start and above it near the end.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
  CameraBlendDefinition custom{CameraBlendStyle::Custom, 1.0f, AnimationCurve::Linear(0, 0, 1, 1)};
  EXPECT_NEAR(custom.Evaluate(0.3f), 0.3f, 1e-5f);
  // The style decides, not the time: a Cut with a time of 1 must still switch at once.
  brain->DefaultBlend = {CameraBlendStyle::Cut, 1.0f, {}};
  MakeVcam("A", 10, Vector3(0, 0, -10));
  // A has to go live first, since the first camera cuts in under any style and would prove nothing
  // about Cut.
  Step();
  MakeVcam("B", 20, Vector3(0, 5, 0));
  Step();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), Vector3(0, 5, 0));
}

TEST_F(CameraRigTest, ThirdPersonFollowSitsBehindTheShoulder) {
  auto* v = Make("Follow")->AddComponent<VirtualCamera>();
  v->Follow = target;
  auto* body = v->AddStage<ThirdPersonFollow>();
  body->Damping = Vector3::zero;
  body->ShoulderOffset = Vector3(0.5f, 0, 0);
  body->VerticalArmLength = 1.0f;
  body->CameraDistance = 4.0f;
  target->SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));  // facing +X
  // From the target at (10, 0, 0): 4 back gives x = 6, the arm lifts y to 1, and 0.5 to the right
  // gives z = -0.5.
  Step();
  // Right of a +X-facing target is -Z; back is -X.
  EXPECT_EQ(CameraPosition(), Vector3(6, 1, -0.5f));
  // Side 0 mirrors the shoulder offset to the left, so z turns to +0.5; a distance of 2 gives x =
  // 10 - 2 = 8.
  body->CameraSide = 0.0f;
  body->CameraDistance = 2.0f;
  Step();
  EXPECT_EQ(CameraPosition(), Vector3(8, 1, 0.5f));
  // There is no aim stage, so the body itself must turn the camera to the target's heading.
  EXPECT_EQ(camera->GetTransform().Forward(), Vector3(1, 0, 0));
}

TEST_F(CameraRigTest, DampedFollowLagsThenSettles) {
  auto* v = MakeVcam("A", 10, Vector3(0, 0, -10));
  v->GetStage<Transposer>()->Damping = Vector3(0.5f, 0.5f, 0.5f);
  // Places the camera at its starting pose, so the lag measured next comes from the target's jump
  // alone.
  Step();
  target->SetPosition(Vector3(10, 0, 0));
  Step(0.1f);
  const float lagging = CameraPosition().x;
  EXPECT_GT(lagging, 0.0f);
  EXPECT_LT(lagging, 10.0f);
  // Three seconds is six times the damping time of 0.5, long enough to come within a
  // millimetre-sized tolerance of 1e-3.
  Simulate(3.0f, 0.1f);
  EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-3f);
}

// A damped aim over a follow that sets the orientation afresh each frame
// still settles on its target.
TEST_F(CameraRigTest, DampedComposerOverThirdPersonFollowSettlesOnTheTarget) {
  auto* v = Make("Follow Cam")->AddComponent<VirtualCamera>();
  v->Follow = target;
  v->LookAt = target;
  auto* body = v->AddStage<ThirdPersonFollow>();
  // The camera sits 6 above the target while the body faces along the target's own heading, so the
  // aim has to pitch it down against the body's orientation in every frame.
  body->ShoulderOffset = Vector3(0, 6, 0);
  body->CameraDistance = 10.0f;
  auto* aim = v->AddStage<Composer>();
  aim->HorizontalDamping = aim->VerticalDamping = 0.3f;
  Steps(1, 1.0f / 60.0f);
  target->SetPosition(Vector3(1, 0, 0));
  // 180 frames of 1/60 s are 3 s, ten times the aim damping of 0.3.
  Steps(180, 1.0f / 60.0f);
  const Vector3 toTarget = (target->GetPosition() - CameraPosition()).Normalized();
  // A dot product of 0.9999 allows an error of about 0.8 degrees.
  EXPECT_GT(Vector3::Dot(camera->GetTransform().Forward(), toTarget), 0.9999f);
}

// One virtual camera looks at the group from z = -30 and has no body stage, so what moves its own
// transform is the composer's dolly. Tests that need a body or a zoom change this setup before
// they step.
class GroupFramingTest : public CameraRigTest {
 protected:
  void SetUp() override {
    CameraRigTest::SetUp();
    GameObject* g = Make("Group");
    group = g->AddComponent<TargetGroup>();
    a = &Make("Member A")->GetTransform();
    b = &Make("Member B")->GetTransform();
    // The arguments are weight, then radius: both members weigh the same and reach 0.5 beyond
    // their position.
    group->AddMember(a, 1.0f, 0.5f);
    group->AddMember(b, 1.0f, 0.5f);
    vcam = Make("Framing")->AddComponent<VirtualCamera>();
    vcam->GetTransform().SetPosition(Vector3(0, 0, -30));
    vcam->LookAt = &g->GetTransform();
    composer = vcam->AddStage<GroupComposer>();
    composer->AdjustmentMode = GroupAdjustmentMode::DollyOnly;
    // No damping, so a few steps are enough for the camera to arrive; DistanceFor depends on it.
    composer->FrameDamping = 0.0f;
    composer->MinimumDolly = 3.0f;
  }
  // Members `spread` apart on X; the camera's distance from the group once settled.
  float DistanceFor(float spread) {
    // Placed symmetrically around the origin, so the group's centre stays put and only the spread
    // changes.
    a->SetPosition(Vector3(-spread * 0.5f, 0, 0));
    b->SetPosition(Vector3(spread * 0.5f, 0, 0));
    Steps(3);
    return (vcam->GetTransform().GetPosition() - group->GetSphere().center).Magnitude();
  }
  TargetGroup* group = nullptr;
  Transform* a = nullptr;
  Transform* b = nullptr;
  VirtualCamera* vcam = nullptr;
  GroupComposer* composer = nullptr;
};

TEST_F(GroupFramingTest, DistanceGrowsWithSpreadAndRespectsMinimumDolly) {
  const float d4 = DistanceFor(4.0f);
  const float d8 = DistanceFor(8.0f);
  const float d16 = DistanceFor(16.0f);
  EXPECT_GT(d8, d4);
  EXPECT_GT(d16, d8);
  // Horizontal extent 17 over 0.8 of a 16:9 picture at 60 degrees vertical.
  const float height = 17.0f / (16.0f / 9.0f) / 0.8f;
  // Width 16 plus a radius of 0.5 at both ends is 17. The picture height is then 17 / 1.778 / 0.8
  // = 11.95, and half of that over tan(30) is 10.35. The added 0.5 equals a member's radius,
  // giving about 10.85.
  EXPECT_NEAR(d16, height * 0.5f / std::tan(30.0f * Mathf::Deg2Rad) + 0.5f, 1e-2f);
  EXPECT_FLOAT_EQ(DistanceFor(0.01f), 3.0f) << "held at MinimumDolly";
  // 40 is more than the 10.85 the framing asks for, so the minimum pushes the camera out rather
  // than just stopping it from coming closer.
  composer->MinimumDolly = 40.0f;
  EXPECT_FLOAT_EQ(DistanceFor(16.0f), 40.0f);
}

// A damped body under a damped dolly: the camera settles on the framing, at
// the same place for any frame length (the body must not damp from a pose the
// dolly already moved).
TEST_F(GroupFramingTest, DampedBodyAndDollySettleAtTheSamePlaceAtAnyFrameLength) {
  auto* body = vcam->AddStage<Transposer>();
  body->BindingMode = TransposerBindingMode::WorldSpace;
  body->FollowOffset = Vector3(0, 2, -6);
  body->Damping = Vector3(0.4f, 0.4f, 0.4f);
  vcam->Follow = &group->GetTransform();
  composer->FrameDamping = 0.5f;
  a->SetPosition(Vector3(-6, 0, 0));
  b->SetPosition(Vector3(6, 0, 0));
  // Two frames let body, dolly and group take up the old layout, so both runs start from a camera
  // that already has damping state.
  Steps(2, 1.0f / 60.0f);
  a->SetPosition(Vector3(-8, 0, 2));  // the group moves and spreads
  b->SetPosition(Vector3(8, 0, 2));
  // Taken after the members moved but before a step, so it is still the pose for the old layout.
  const Vector3 start = vcam->GetTransform().GetPosition();
  Vector3 settled[2];
  for (int run = 0; run < 2; ++run) {
    const float dt = run == 0 ? 1.0f / 30.0f : 1.0f / 60.0f;
    // 4 s is 120 frames at 1/30 and 240 at 1/60. Rounding matters because 4 / dt in float may fall
    // just under the whole number, and a plain cast would then lose a frame.
    Steps(static_cast<int>(std::lround(4.0f / dt)), dt);
    settled[run] = vcam->GetTransform().GetPosition();
    // Back to the same start for the second run.
    vcam->GetTransform().SetPosition(start);
    // A pose set by hand needs this: otherwise the damping would carry on from the state of the
    // finished run instead of from `start`. The settled pose has to be read before this reset.
    vcam->InvalidatePreviousState();
    a->SetPosition(Vector3(-6, 0, 0));
    b->SetPosition(Vector3(6, 0, 0));
    // One step with the old layout rebuilds the damping state before the members jump again.
    Steps(1, 1.0f / 60.0f);
    a->SetPosition(Vector3(-8, 0, 2));
    b->SetPosition(Vector3(8, 0, 2));
  }
  EXPECT_LT((settled[0] - settled[1]).Magnitude(), 1e-3f);
  // The body's offset and the dolly both count: the camera stands behind and
  // above the group, farther than the bare offset to fit the spread.
  EXPECT_GT((settled[1] - group->GetSphere().center).Magnitude(), Vector3(0, 2, -6).Magnitude());
}

TEST_F(GroupFramingTest, ZoomChangesTheLensWithinItsLimits) {
  composer->AdjustmentMode = GroupAdjustmentMode::ZoomOnly;
  composer->MinimumFOV = 10.0f;
  composer->MaximumFOV = 60.0f;
  // Called for its side effect of moving the members and stepping; the distance it returns does
  // not matter while the composer zooms.
  DistanceFor(2.0f);
  // Read from the real camera, so this also covers the lens passing from the composer through the
  // brain.
  const float narrow = camera->fieldOfView;
  DistanceFor(12.0f);
  const float wide = camera->fieldOfView;
  EXPECT_GT(wide, narrow);
  EXPECT_GE(narrow, 10.0f);
  EXPECT_LE(wide, 60.0f);
  // A spread of 400 seen from 30 away would need far more than 60 degrees, so the lens must stop
  // at MaximumFOV.
  DistanceFor(400.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(GroupFramingTest, WeightsPullTheGroupAndDoUpdateIsImmediate) {
  a->SetPosition(Vector3(0, 0, 0));
  b->SetPosition(Vector3(10, 0, 0));
  group->positionMode = TargetGroupPositionMode::GroupAverage;
  // Weighted average on X: (0 * 1 + 10 * 4) / 5 = 8.
  group->targets[1].weight = 4.0f;
  // No world step follows, so the sphere and the group's transform must both be up to date when
  // the call returns.
  group->DoUpdate();
  EXPECT_EQ(group->GetSphere().center, Vector3(8, 0, 0));
  EXPECT_EQ(group->GetTransform().GetPosition(), Vector3(8, 0, 0));
  // A member of weight 0 drops out of the size as well as the centre: the radius is A's own 0.5
  // and does not reach to B at x = 10.
  group->targets[1].weight = 0.0f;
  group->DoUpdate();
  EXPECT_EQ(group->GetSphere().center, Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(group->GetSphere().radius, 0.5f);
}

TEST_F(CameraRigTest, NoiseShakesOnlyWithAmplitude) {
  auto* v = MakeVcam("A", 10, Vector3(0, 0, -10));
  auto* noise = v->AddStage<PerlinNoise>();
  noise->Profile.positionAmplitude = Vector3(0.3f, 0.3f, 0.3f);
  noise->Seed = 7;
  // Everything else about the noise is set up, so gain 0 alone must keep position and rotation
  // exactly still.
  noise->AmplitudeGain = 0.0f;
  for (int i = 0; i < 20; ++i) {
    Step(0.037f);
    ASSERT_EQ(CameraPosition(), Vector3(0, 0, -10));
    ASSERT_EQ(camera->GetTransform().GetRotation(), Quaternion::identity);
  }
  noise->AmplitudeGain = 1.0f;
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    Step(0.037f);
    // One differing frame is enough: noise may pass through zero, so a single frame may show no
    // shake.
    moved = moved || CameraPosition() != Vector3(0, 0, -10);
    EXPECT_EQ(v->GetTransform().GetPosition(), Vector3(0, 0, -10)) << "the shake stays off the virtual camera";
  }
  EXPECT_TRUE(moved);
  // Deterministic: a pure function of seed and time.
  EXPECT_FLOAT_EQ(PerlinNoise::Noise(3, 1.37f), PerlinNoise::Noise(3, 1.37f));
  // Gradient noise is zero at whole-number times, whatever the seed.
  EXPECT_FLOAT_EQ(PerlinNoise::Noise(3, 2.0f), 0.0f);
  // The step of 0.173 does not divide one, so the samples fall at changing places between the
  // whole numbers.
  for (float t = 0.0f; t < 20.0f; t += 0.173f) {
    ASSERT_LE(std::fabs(PerlinNoise::Noise(11, t)), 1.0f);
  }
}

TEST_F(CameraRigTest, HardLookAtFacesTheTarget) {
  auto* v = MakeVcam("A", 10, Vector3(0, 0, -10));
  v->LookAt = target;
  v->AddStage<HardLookAt>();
  target->SetPosition(Vector3(5, 0, 0));
  // Follow and LookAt share the target, so the camera ends at (5, 0, -10) and the expected
  // direction is straight along +Z.
  Steps(2);
  const Vector3 toTarget = (target->GetPosition() - CameraPosition()).Normalized();
  EXPECT_EQ(camera->GetTransform().Forward(), toTarget);
}

TEST_F(CameraRigTest, ClonedVirtualCamerasCarryTheirOwnCopiesOfTheStages) {
  // This fixture does not register types in SetUp, and Instantiate needs them to copy the
  // components and their stages.
  RegisterCoreTypes(TypeRegistry::Instance());
  RegisterCameraTypes(TypeRegistry::Instance());
  GameObject* go = Make("Rig");
  auto* vcam = go->AddComponent<VirtualCamera>();
  vcam->AddStage<Transposer>()->FollowOffset = Vector3(0, 3, -7);
  vcam->AddStage<HardLookAt>();
  GameObject* clone = Instantiate(*go);
  ASSERT_NE(clone, nullptr);
  auto* body = clone->GetComponent<VirtualCamera>()->GetStage<Transposer>();
  ASSERT_NE(body, nullptr);
  // Another address with the same offset: the clone got a copy, not a shared stage.
  EXPECT_NE(body, vcam->GetStage<Transposer>());
  EXPECT_EQ(body->FollowOffset, Vector3(0, 3, -7));
  EXPECT_NE(clone->GetComponent<VirtualCamera>()->GetStage<HardLookAt>(), nullptr);
}

}  // namespace
