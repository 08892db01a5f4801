/*
 * Moves CharacterControllers through a small physics scene and checks where they end up against
 * floors, walls, steps, slopes, triggers and each other. Most tests build the scene, walk with
 * WalkWithGravity, which pairs one Move with one Step per 0.02 s frame, and then compare
 * positions. The expected numbers follow from a capsule with radius 0.5 whose centre is 1 above
 * its bottom, and which keeps one skin width away from what it touches.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/math/Quaternion.h"

using namespace engine;
using enginetest::ContactLog;

namespace {

class CharacterControllerTest : public enginetest::PhysicsFixture {
 protected:
  // Walks like the game's locomotion: constant horizontal speed plus gravity
  // of -20 that resets while grounded.
  void WalkWithGravity(CharacterController* cc, const Vector3& horizontal, int frames) {
    float vy = 0.0f;
    for (int i = 0; i < frames; ++i) {
      // Adds 0.4 of downward speed per frame, so a fall from rest begins with a move of 0.008.
      vy += -20.0f * 0.02f;
      cc->Move(Vector3(horizontal.x, vy, horizontal.z) * 0.02f);
      // Resets to -2 and not to 0 so that the next move still presses into the floor. A purely
      // horizontal move might touch nothing below and lose the grounded state.
      if (cc->IsGrounded()) vy = -2.0f;
      Step();
    }
  }
  // A wide thin slab whose top face rises towards +x at `degrees`, starting at x = 2 on the floor.
  void AddSlope(float degrees) {
    Quaternion rotation = Quaternion::Euler(0, 0, degrees);
    // A face that rises towards +x has a normal leaning towards -x. If the first try leans the
    // other way, the opposite angle is used, so this does not depend on which way positive angles
    // turn.
    if ((rotation * Vector3::up).x > 0.0f) rotation = Quaternion::Euler(0, 0, -degrees);
    const Vector3 normal = rotation * Vector3::up;
    const Vector3 tangent = rotation * Vector3::right;
    // Half the length along the slope and half the thickness below it put the lower edge of the
    // top face exactly at (2, 0, 0). At 20 degrees the 10 long face then climbs to about 3.4.
    BoxCollider* slab = AddBox("Slope", Vector3(2, 0, 0) + tangent * 5.0f - normal * 0.5f, {10, 1, 10});
    slab->GetTransform().SetRotation(rotation);
  }
};

TEST_F(CharacterControllerTest, LandsOnTheFloorAndStaysGrounded) {
  AddFloor();
  CharacterController* cc = AddController("Hero", {0, 3, 0});
  WalkWithGravity(cc, Vector3::zero, 60);
  EXPECT_TRUE(cc->IsGrounded());
  // The capsule bottom rests one skin width above the floor.
  EXPECT_NEAR(cc->GetTransform().GetPosition().y, 1.0f + cc->GetSkinWidth(), 0.01f);
  // A constant speed gives the same 0.04 push down in each frame, and the check after every Move
  // catches a grounded flag that flickers, which the final state alone would hide.
  float vy = -2.0f;
  for (int i = 0; i < 50; ++i) {
    cc->Move(Vector3(0, vy, 0) * 0.02f);
    ASSERT_TRUE(cc->IsGrounded()) << "frame " << i;
    Step();
  }
  EXPECT_NEAR(cc->GetTransform().GetPosition().y, 1.0f + cc->GetSkinWidth(), 0.01f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  AddFloor();
  AddBox("Wall", {2, 1, 0}, {1, 4, 40});  // face at x = 1.5
  CharacterController* cc = AddController("Hero", {0, 1.08f, 0});
  // Sits on the controller's own object to collect the hits its moves report. The floor is hit
  // too, hence the filter by name below.
  auto* log = cc->GetGameObject().AddComponent<ContactLog>();
  WalkWithGravity(cc, Vector3(4, 0, 4), 50);
  const Vector3 p = cc->GetTransform().GetPosition();
  // The wall face at 1.5 less the radius gives a limit of 1.0 for the centre, and the next line
  // allows it to stop short by the skin width.
  EXPECT_LE(p.x, 1.5f - 0.5f + 1e-3f);
  EXPECT_GE(p.x, 1.5f - 0.5f - cc->GetSkinWidth() - 0.01f);
  // Unhindered, 50 frames at speed 4 cover 4 along z.
  EXPECT_GT(p.z, 3.5f);  // kept sliding along z at (almost) full speed
  bool sawWall = false;
  for (const auto& hit : log->controllerHits) {
    if (hit.collider->GetGameObject().GetName() == "Wall") {
      sawWall = true;
      // The normal points away from the wall, back at the controller.
      EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
      EXPECT_EQ(hit.controller, cc);
    }
  }
  EXPECT_TRUE(sawWall);
}

struct StepCase {
  float height;
  bool climbs;
};
class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsOnlyStepsBelowTheStepOffset) {
  const StepCase c = GetParam();
  AddFloor();
  AddBox("Step", {3, c.height * 0.5f, 0}, {2, c.height, 4});  // from x = 2 to 4
  CharacterController* cc = AddController("Hero", {0, 1.08f, 0});
  // The heights are chosen around this offset, with 0.25 and 0.4 as the nearest on each side, so a
  // changed default should stop the test here.
  ASSERT_FLOAT_EQ(cc->GetStepOffset(), 0.3f);
  WalkWithGravity(cc, Vector3(3, 0, 0), 5);  // settle on the ground first
  // Together with the settling frames this is 45 moves of 0.06, or 2.7 in all, which ends on top
  // of the step and short of its far edge at 4.
  WalkWithGravity(cc, Vector3(3, 0, 0), 40);
  const Vector3 p = cc->GetTransform().GetPosition();
  if (c.climbs) {
    EXPECT_GT(p.x, 2.5f);
    EXPECT_NEAR(p.y, c.height + 1.0f + cc->GetSkinWidth(), 0.02f);
  } else {
    // A step that is too high acts as a wall: the centre stops a radius before its face at x = 2.
    EXPECT_LT(p.x, 2.0f - 0.5f + 1e-3f);
    EXPECT_NEAR(p.y, 1.0f + cc->GetSkinWidth(), 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.4f, false},
                                           StepCase{0.8f, false}));

struct SlopeCase {
  float degrees;
  bool walks;
};
class SlopeTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksSlopesUpToTheLimitOnly) {
  const SlopeCase c = GetParam();
  AddFloor();
  AddSlope(c.degrees);
  CharacterController* cc = AddController("Hero", {-1, 1.08f, 0});
  // The angles of the cases only make sense around this limit.
  ASSERT_FLOAT_EQ(cc->GetSlopeLimit(), 45.0f);
  // 100 moves of 0.06 reach x = 5 if nothing slows them. On the 20 degree slope the surface there
  // is 3 * tan(20) = 1.09 high, which puts the centre a little above 2.1.
  WalkWithGravity(cc, Vector3(3, 0, 0), 100);
  const Vector3 p = cc->GetTransform().GetPosition();
  if (c.walks) {
    EXPECT_GT(p.y, 2.0f) << "x " << p.x;
    EXPECT_GT(p.x, 3.0f);
  } else {
    EXPECT_LT(p.y, 1.08f + 0.35f) << "x " << p.x;
    EXPECT_LT(p.x, 2.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{35.0f, true}, SlopeCase{55.0f, false},
                                           SlopeCase{70.0f, false}));

TEST_F(CharacterControllerTest, ControllersBlockEachOther) {
  AddFloor();
  CharacterController* a = AddController("A", {3, 1.08f, 0});
  CharacterController* b = AddController("B", {0, 1.08f, 0});
  WalkWithGravity(b, Vector3(4, 0, 0), 50);
  const float gap = a->GetTransform().GetPosition().x - b->GetTransform().GetPosition().x;
  // Two radii lie between the centres, plus the skin width of the one that moved.
  EXPECT_NEAR(gap, 1.0f + b->GetSkinWidth(), 0.02f);
}

// Far from the origin, across cell borders, after a teleport: moves find
// what is near wherever it is.
TEST_F(CharacterControllerTest, ControllersBlockEachOtherAnywhereOnTheMap) {
  for (const Vector3 origin :
       {Vector3(-1000.7f, 0, 2000.3f), Vector3(5999.1f, 0, -7000.9f), Vector3(-0.9f, 0, -0.1f)}) {
    SCOPED_TRACE(origin.x);
    BoxCollider* floor = AddBox("Floor", origin + Vector3(0, -0.5f, 0), {40, 1, 40});
    CharacterController* a = AddController("A", origin + Vector3(300, 1.08f, 0));
    CharacterController* b = AddController("B", origin + Vector3(0, 1.08f, 0));
    // Lets the scene take in A at its distant place first, so that the teleport is a real change
    // that B's moves have to notice.
    Step();
    a->GetTransform().SetPosition(origin + Vector3(3, 1.08f, 0));  // teleported in from far away
    WalkWithGravity(b, Vector3(4, 0, 0), 50);
    const float gap = a->GetTransform().GetPosition().x - b->GetTransform().GetPosition().x;
    EXPECT_NEAR(gap, 1.0f + b->GetSkinWidth(), 0.02f);
    EXPECT_TRUE(b->IsGrounded());
    // The next origin reuses the same names and must not meet bodies from this round.
    for (Component* c : std::initializer_list<Component*>{floor, a, b}) DestroyImmediate(&c->GetGameObject());
  }
}

TEST_F(CharacterControllerTest, DisabledControllerNeitherMovesNorBlocks) {
  AddFloor();
  CharacterController* a = AddController("A", {3, 1.08f, 0});
  CharacterController* b = AddController("B", {0, 1.08f, 0});
  a->SetEnabled(false);
  // A disabled controller ignores the move entirely and reports no contact.
  EXPECT_EQ(a->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_FLOAT_EQ(a->GetTransform().GetPosition().x, 3.0f);
  WalkWithGravity(b, Vector3(4, 0, 0), 50);
  EXPECT_GT(b->GetTransform().GetPosition().x, 3.5f);  // walked through A's place
  // B now stands near x = 4, about one contact distance beyond A at 3, so once A is back it can
  // hardly move.
  a->SetEnabled(true);
  WalkWithGravity(b, Vector3(-4, 0, 0), 50);  // walking back, A blocks again
  EXPECT_GT(b->GetTransform().GetPosition().x, 3.9f);
}

TEST_F(CharacterControllerTest, TriggersDoNotBlockButSeeTheController) {
  AddFloor();
  BoxCollider* zone = AddBox("Zone", {2, 1, 0}, {1, 3, 3}, true);
  auto* log = zone->GetGameObject().AddComponent<ContactLog>();
  CharacterController* cc = AddController("Hero", {0, 1.08f, 0});
  // The zone spans x from 1.5 to 2.5, so the capsule overlaps it while its centre is between 1 and
  // 3. The walk ends near 4, well outside, which must give one enter and one exit despite the many
  // frames spent inside.
  WalkWithGravity(cc, Vector3(4, 0, 0), 50);
  EXPECT_GT(cc->GetTransform().GetPosition().x, 3.5f);
  EXPECT_EQ(log->Count("enter:Hero"), 1u);
  EXPECT_EQ(log->Count("exit:Hero"), 1u);
}

TEST_F(CharacterControllerTest, TeleportThroughTheTransform) {
  AddFloor();
  AddBox("Ledge", {50, 4.5f, 0}, {4, 1, 4});  // top at y = 5
  CharacterController* cc = AddController("Hero", {0, 1.08f, 0});
  WalkWithGravity(cc, Vector3::zero, 5);
  // The next Move has to start from the transform and not from a position the controller
  // remembers. The capsule bottom is then at 6, one above the ledge.
  cc->GetTransform().SetPosition({50, 7, 0});
  WalkWithGravity(cc, Vector3::zero, 40);
  const Vector3 p = cc->GetTransform().GetPosition();
  EXPECT_NEAR(p.x, 50.0f, 1e-3f);
  EXPECT_NEAR(p.y, 6.0f + cc->GetSkinWidth(), 0.02f);
  EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, ZeroRadiusAndHeightStillMove) {
  AddFloor();
  CharacterController* cc = AddController("Dot", {0, 2, 0});
  // With no radius or height the capsule shrinks to a point, so its position is also its lowest
  // point and rests just one skin width above the floor.
  cc->SetRadius(0.0f);
  cc->SetHeight(0.0f);
  WalkWithGravity(cc, Vector3(1, 0, 0), 100);
  const Vector3 p = cc->GetTransform().GetPosition();
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(p.y, cc->GetSkinWidth(), 0.02f);
  EXPECT_GT(p.x, 1.5f);
}

TEST_F(CharacterControllerTest, CeilingSetsAboveAndVelocityIsTheActualMove) {
  AddFloor();
  AddBox("Ceiling", {0, 3, 0}, {10, 1, 10});  // bottom at 2.5
  CharacterController* cc = AddController("Hero", {0, 1.08f, 0});
  Step();
  const CollisionFlags flags = cc->Move({0, 1, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
  EXPECT_NEAR(cc->GetTransform().GetPosition().y, 2.5f - 1.0f - cc->GetSkinWidth(), 0.01f);
  // Velocity is the distance really covered over one 0.02 step. The requested move of 1 would give
  // 50, but the ceiling leaves only about 0.42 less the skin width.
  EXPECT_NEAR(cc->GetVelocity().y, (2.5f - 1.0f - cc->GetSkinWidth() - 1.08f) / 0.02f, 0.5f);
}

TEST_F(CharacterControllerTest, PushedOutWhenSomethingMovesIntoIt) {
  AddFloor();
  CharacterController* cc = AddController("Hero", {0, 1.08f, 0});
  BoxCollider* crate = AddBox("Crate", {5, 1, 0}, {1, 1, 1});
  Step();
  crate->GetTransform().SetPosition({0.6f, 1.0f, 0});  // overlaps the capsule by 0.4
  // The move itself only goes down, so any change in x comes from resolving the overlap. The
  // crate's near face is at 0.1, which puts the centre at -0.4 or further left.
  cc->Move({0, -0.01f, 0});
  EXPECT_LT(cc->GetTransform().GetPosition().x, 0.1f - 0.5f + 0.01f);
}

}  // namespace
