/*
 * Exercises the shape geometry directly, without a physics world: sweeping a round shape towards a
 * target, casting a ray at a primitive, and measuring how deep a round shape sits in a box. A
 * round shape is a segment plus a radius, so passing one point for both ends makes a sphere. The
 * expected distances can be worked out by hand from unit boxes, spheres and capsules.
 */
#include <gtest/gtest.h>

#include "engine/physics/internal/ShapeGeometry.h"

using namespace engine;
using namespace engine::detail;

namespace {

// Half extents of 0.5 put the faces half a unit from the centre.
WorldShape UnitBox(const Vector3& center) {
  const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
  return WorldShape::Box(center, axes, {0.5f, 0.5f, 0.5f});
}

// The distance and normal are compared when hit is true; a miss leaves them unused. The normal
// points from the target back towards the moving shape.
struct SweepCase {
  const char* label;
  WorldShape target;
  Vector3 start;
  float radius;
  Vector3 dir;
  bool hit;
  float distance;
  Vector3 normal;
};

class SweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTest, StopsAtTheSurfaceWithTheRightNormal) {
  const SweepCase& c = GetParam();
  bool handled = false;
  const SweepResult r = SweepRound(c.start, c.start, c.radius, c.dir, 10.0f, c.target, 1e-5f, handled);
  // Must be set for a miss too, so that "no hit" is a real answer and not an unsupported shape.
  ASSERT_TRUE(handled);
  ASSERT_EQ(r.hit, c.hit) << c.label;
  if (!c.hit) return;
  EXPECT_NEAR(r.distance, c.distance, 1e-3f) << c.label;
  EXPECT_NEAR(r.normal.x, c.normal.x, 1e-3f) << c.label;
  EXPECT_NEAR(r.normal.y, c.normal.y, 1e-3f) << c.label;
  EXPECT_NEAR(r.normal.z, c.normal.z, 1e-3f) << c.label;
}

// Face case: the centre goes from x = -3 to -1, where its radius meets the face at -0.5, so 2.
// Edge case: the centre is 0.354 above the top face and meets the edge at 45 degrees, stopping
// 0.354 short of x = -0.5, so 2.146. The last sphere starts in contact and moves away, yet still
// counts as a hit at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepTest,
    ::testing::Values(
        SweepCase{"sphere onto box face", UnitBox({0, 0, 0}), {-3, 0, 0}, 0.5f, {1, 0, 0}, true, 2.0f, {-1, 0, 0}},
        SweepCase{"sphere past the box", UnitBox({0, 0, 0}), {-3, 2, 0}, 0.5f, {1, 0, 0}, false, 0, {}},
        SweepCase{"sphere onto box edge",
                  UnitBox({0, 0, 0}),
                  {-3, 0.5f + 0.5f * 0.70710678f, 0},
                  0.5f,
                  {1, 0, 0},
                  true,
                  3.0f - 0.5f - 0.5f * 0.70710678f,
                  {-0.70710678f, 0.70710678f, 0}},
        SweepCase{"sphere onto sphere",
                  WorldShape::Sphere({0, 0, 5}, 1.0f),
                  {0, 0, 0},
                  1.0f,
                  {0, 0, 1},
                  true,
                  3.0f,
                  {0, 0, -1}},
        SweepCase{"sphere onto capsule side",
                  WorldShape::Capsule({0, -1, 4}, {0, 1, 4}, 0.5f),
                  {0, 0.5f, 0},
                  0.5f,
                  {0, 0, 1},
                  true,
                  3.0f,
                  {0, 0, -1}},
        SweepCase{"touching at the start is reported at 0",
                  UnitBox({0, 0, 0}),
                  {-1, 0, 0},
                  0.5f,
                  {-1, 0, 0},
                  true,
                  0,
                  {-1, 0, 0}}));

TEST(ShapeGeometryTest, RaysAgainstPrimitives) {
  float distance = 0.0f;
  Vector3 normal;
  bool handled = false;
  ASSERT_TRUE(RayPrimitive({0, 0, -5}, {0, 0, 1}, 100.0f, WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), distance,
                           normal, handled));
  EXPECT_NEAR(distance, 4.5f, 1e-4f);
  EXPECT_NEAR(normal.z, -1.0f, 1e-4f);
  // Straight down onto the round cap: its top is at 1 + 0.5, so the ray travels 5 - 1.5 = 3.5.
  ASSERT_TRUE(RayPrimitive({0, 5, 0}, {0, -1, 0}, 100.0f, WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), distance,
                           normal, handled));
  EXPECT_NEAR(distance, 3.5f, 1e-4f);
  // A ray that starts inside the sphere reports no hit.
  EXPECT_FALSE(
      RayPrimitive({0, 0, 0}, {0, 0, 1}, 100.0f, WorldShape::Sphere({0, 0, 0}, 1.0f), distance, normal, handled));
  // The near face is 4.5 away, beyond the limit of 3.
  EXPECT_FALSE(RayPrimitive({0, 0, -5}, {0, 0, 1}, 3.0f, UnitBox({0, 0, 0}), distance, normal, handled));
}

TEST(ShapeGeometryTest, SegmentThroughABoxPushesOutAlongTheShallowFace) {
  Separation sep;
  // A capsule standing 0.1 deep in the top face of the box.
  ASSERT_TRUE(SeparateRound({0, 0.9f, 0}, {0, 2.9f, 0}, 0.5f, UnitBox({0, 0, 0}), sep));
  // The lower end at 0.9 less the radius of 0.5 reaches 0.4, which is 0.1 below the top face;
  // overlap is a negative distance.
  EXPECT_NEAR(sep.distance, -0.1f, 1e-4f);
  EXPECT_NEAR(sep.normal.y, 1.0f, 1e-4f);
  // Both ends are outside the box, so the depth has to come from the part of the segment within
  // it. Leaving by +z costs 0.3, by either x face 0.6.
  ASSERT_TRUE(SeparateRound({0, -3, 0.3f}, {0, 3, 0.3f}, 0.1f, UnitBox({0, 0, 0}), sep));
  EXPECT_NEAR(sep.distance, -0.3f, 1e-4f);  // pushed out of the +z face: 0.5 - 0.3 + 0.1
  EXPECT_NEAR(sep.normal.z, 1.0f, 1e-4f);
}

}  // namespace
