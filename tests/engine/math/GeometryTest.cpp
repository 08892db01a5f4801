/*
 * Checks rectangles, axis-aligned boxes, rays and planes against values that can be worked out by
 * hand. Rays normalise their direction, so the distances given by box and plane raycasts are in
 * world units whatever length the caller passed. Edge rules differ between the shapes: a Rect
 * excludes its max edge and does not overlap a neighbour it only touches, while Bounds include
 * their faces and do intersect on contact.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(RectTest, EdgesContainsAndOverlaps) {
  // Given as x, y, width, height, so xMax is 1 + 4 = 5 and yMax is 2 + 2 = 4.
  const Rect r{1, 2, 4, 2};
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.yMax(), 4.0f);
  EXPECT_EQ(r.center(), Vector2(3, 3));
  EXPECT_TRUE(r.Contains({1, 2}));   // min edge inclusive
  EXPECT_FALSE(r.Contains({5, 3}));  // max edge exclusive
  EXPECT_TRUE(r.Contains({4.99f, 3.99f}));
  EXPECT_TRUE(r.Overlaps({4, 3, 5, 5}));
  EXPECT_FALSE(r.Overlaps({5, 2, 1, 1}));  // only touching
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 4), r);
  // With a negative size the edges are swapped: x runs from 5 - 4 = 1 to 5, so this covers the
  // same area as r.
  const Rect flipped{5, 4, -4, -2};
  EXPECT_EQ(flipped.xMin(), 1.0f);
  EXPECT_TRUE(flipped.Contains({3, 3}));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
  // Given as centre and full size, so the box reaches 1, 2 and 3 from the centre along x, y and z.
  const Bounds b{{0, 0, 0}, {2, 4, 6}};
  const struct {
    Vector3 p;
    Vector3 closest;
  } cases[] = {{{0, 0, 0}, {0, 0, 0}},
               {{0.5f, 1, -2}, {0.5f, 1, -2}},
               {{5, 0, 0}, {1, 0, 0}},
               {{5, 9, -9}, {1, 2, -3}},
               {{-1, -2, 3}, {-1, -2, 3}}};
  for (const auto& c : cases) {
    EXPECT_EQ(b.ClosestPoint(c.p), c.closest) << c.p;
    // For example (5, 0, 0) is 4 away from its closest point (1, 0, 0), giving 16. Points inside
    // give 0.
    EXPECT_FLOAT_EQ(b.SqrDistance(c.p), (c.p - c.closest).SqrMagnitude()) << c.p;
  }
  EXPECT_TRUE(b.Contains({1, 2, 3}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
}

TEST(BoundsTest, EncapsulateExpandAndIntersects) {
  Bounds b{{0, 0, 0}, {2, 2, 2}};
  b.Encapsulate(Vector3{3, 0, 0});
  // Only the max side grew; the centre moves to (1, 0, 0) instead of the box growing evenly.
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  b.Encapsulate(Bounds{{0, 5, 0}, {1, 1, 1}});
  EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
  // The amount is added to the full size, so each face moves out by half of it: max x goes from 3
  // to 4.
  b.Expand(2.0f);
  EXPECT_EQ(b.max(), Vector3(4, 6.5f, 2));
  EXPECT_TRUE(b.Intersects(Bounds{{5, 0, 0}, {2, 2, 2}}));  // touching at x = 4
  EXPECT_FALSE(b.Intersects(Bounds{{6, 0, 0}, {2, 2, 2}}));
}

TEST(BoundsTest, IntersectRay) {
  // The near face is at z = 9. The diagonal ray from (-5, 0, 5) reaches both x = -1 and z = 9
  // after 4 units on each axis, so its distance is 4 * sqrt(2). Started at z = 0, it is already at
  // x = 4 when it gets to z = 9, and misses.
  const Bounds b{{0, 0, 10}, {2, 2, 2}};
  const struct {
    Ray ray;
    bool hit;
    float distance;
  } cases[] = {
      {Ray({0, 0, 0}, Vector3::forward), true, 9.0f},
      {Ray({0, 0, 0}, {0, 0, 5}), true, 9.0f},          // direction normalised
      {Ray({0, 0, 0}, Vector3::back), false, 0.0f},     // box behind
      {Ray({0, 2, 0}, Vector3::forward), false, 0.0f},  // parallel, outside the y slab
      {Ray({0, 1, 0}, Vector3::forward), true, 9.0f},   // grazing the top face
      {Ray({0, 0, 10}, Vector3::right), true, 0.0f},    // starts inside
      {Ray({-5, 0, 5}, Vector3(1, 0, 1)), true, 4.0f * 1.41421356f},
      {Ray({-5, 0, 0}, Vector3(1, 0, 1)), false, 0.0f},
  };
  for (const auto& c : cases) {
    float d = -1.0f;
    EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit) << c.ray.origin << " " << c.ray.direction;
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f) << c.ray.origin << " " << c.ray.direction;
    }
    // The overload without a distance must give the same answer.
    EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
  }
}

TEST(RayTest, DirectionIsNormalised) {
  const Ray r({1, 0, 0}, {0, 3, 4});
  EXPECT_EQ(r.direction, Vector3(0, 0.6f, 0.8f));
  EXPECT_EQ(r.GetPoint(5), Vector3(1, 3, 4));
}

TEST(PlaneTest, RaycastHitsBehindAndParallel) {
  const Plane ground(Vector3::up, Vector3{0, 2, 0});
  float enter = -1.0f;
  EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, Vector3::down), enter));
  EXPECT_FLOAT_EQ(enter, 8.0f);
  EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {1, -1, 0}), enter));
  EXPECT_NEAR(enter, 8.0f * 1.41421356f, 1e-4f);

  // Reset so that the 0 expected below can only come from the call: a parallel ray writes 0 even
  // though it returns false.
  enter = -1.0f;
  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::right), enter));
  EXPECT_EQ(enter, 0.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 2, 0}, Vector3::forward), enter));  // parallel, in the plane
  EXPECT_EQ(enter, 0.0f);

  EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::up), enter));
  // The plane is behind the ray. The call returns false but still gives the signed distance, so a
  // caller can tell this from the parallel case.
  EXPECT_FLOAT_EQ(enter, -8.0f);
}

TEST(PlaneTest, DistanceSideClosestPointAndThreePoints) {
  // The normal is given with length 2 and must be normalised; otherwise the distance below would
  // be 6 instead of 3.
  const Plane p(Vector3{0, 0, 2}, Vector3{0, 0, 5});
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({3, 3, 8}), 3.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({3, 3, 1}), -4.0f);
  EXPECT_TRUE(p.GetSide({0, 0, 6}));
  EXPECT_FALSE(p.GetSide({0, 0, 4}));
  EXPECT_TRUE(p.SameSide({0, 0, 0}, {9, 9, 1}));
  EXPECT_EQ(p.ClosestPointOnPlane({1, 2, 9}), Vector3(1, 2, 5));
  EXPECT_FLOAT_EQ(p.Flipped().GetDistanceToPoint({3, 3, 8}), -3.0f);

  // Cross(b - a, c - a) with these points is (0, 0, 1) * area: facing +Z.
  const Plane tri(Vector3{0, 0, 1}, Vector3{1, 0, 1}, Vector3{0, 1, 1});
  EXPECT_EQ(tri.normal, Vector3::forward);
  // The distance is -Dot(normal, point on the plane), here -(1 * 1).
  EXPECT_FLOAT_EQ(tri.distance, -1.0f);
  // The three points lie on one line, so their cross product is zero and there is no direction to
  // normalise.
  const Plane degenerate(Vector3{0, 0, 0}, Vector3{1, 1, 1}, Vector3{2, 2, 2});
  EXPECT_EQ(degenerate.normal, Vector3::zero);
}

}  // namespace
}  // namespace engine
