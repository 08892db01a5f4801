/*
 * Treats a sphere or capsule as a segment with a radius, so separation reduces to finding the
 * segment point nearest another segment or a box. OverlapPrimitives reads only the sign of that
 * distance, and SweepRound measures it again after each advance. Box against box and rays have
 * their own tests. Box work happens in the box's frame, which relies on its axes being unit length
 * and mutually perpendicular.
 */
#include "engine/physics/internal/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kTiny = 1e-12f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Solves for s on the infinite lines, derives t from s, and if t leaves 0 to 1, clamps it and
// solves s again for that end. Segments (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0) give s = 1 and t =
// -0.5, so t becomes 0, s is 1.5 clamped to 1, and the points are (2,0,0) and (3,1,0).
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = Vector3::Dot(d1, d1);
  const float e = Vector3::Dot(d2, d2);
  const float f = Vector3::Dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    s = t = 0.0f;
  } else if (a <= kTiny) {
    t = Clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kTiny) {
      s = Clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float bb = Vector3::Dot(d1, d2);
      const float denom = a * e - bb * bb;
      // Parallel segments bring the denominator near zero, so s starts at 0 and t is fitted to it.
      s = denom > kTiny ? Clamp((bb * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (bb * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp((bb - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
  const Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}
Vector3 ToWorldDir(const WorldShape& box, const Vector3& v) {
  return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z;
}
Vector3 ClampToBox(const Vector3& p, const Vector3& h) {
  return {Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y), Clamp(p.z, -h.z, h.z)};
}

// Any unit vector perpendicular to `v` (v need not be unit).
Vector3 AnyPerpendicular(const Vector3& v) {
  // A steep v is crossed with right, as up would be nearly parallel. A short vertical v such as
  // (0, 0.5, 0) still picks up and gives a zero product, but the forward fallback is perpendicular
  // to it too.
  const Vector3 other = std::fabs(v.y) < 0.9f ? Vector3::up : Vector3::right;
  return SafeNormalize(Vector3::Cross(v, other), Vector3::forward);
}

bool SeparateRoundRound(const Vector3& a, const Vector3& b, float radius, const WorldShape& o, Separation& out) {
  Vector3 c1;
  Vector3 c2;
  ClosestSegmentSegment(a, b, o.a, o.b, c1, c2);
  const Vector3 diff = c1 - c2;
  const float d2 = diff.SqrMagnitude();
  if (d2 > kTiny) {
    const float d = std::sqrt(d2);
    out.normal = diff / d;
    // Axes 3 apart with radii 1 and 0.5 leave a gap of 1.5; a negative result is the overlap
    // depth.
    out.distance = d - radius - o.radius;
  } else {
    // Axes cross: any direction across the other's axis separates.
    const Vector3 axis = o.b - o.a;
    out.normal = axis.SqrMagnitude() > kTiny ? AnyPerpendicular(axis) : Vector3::up;
    out.distance = -radius - o.radius;
  }
  out.pointOnOther = c2 + out.normal * o.radius;
  return true;
}

// Finds the segment point nearest the box, then subtracts the radius. When the segment itself
// touches or enters the box there is no gap to take a direction from, so the last part picks a
// face to leave through.
bool SeparateRoundBox(const Vector3& a, const Vector3& b, float radius, const WorldShape& box, Separation& out) {
  const Vector3 la = ToLocal(box, a);
  const Vector3 lb = ToLocal(box, b);
  const Vector3 d = lb - la;
  const Vector3& h = box.half;
  // The squared distance to a convex set is convex along the segment:
  // bisect on the sign of its derivative.
  float t = 0.0f;
  const int zeroAxes = (std::fabs(d.x) < 1e-7f) + (std::fabs(d.y) < 1e-7f) + (std::fabs(d.z) < 1e-7f);
  if (zeroAxes == 2) {
    // Along one box axis (an upright capsule over an unrotated floor): the
    // other two coordinates do not change, so pick the point nearest the slab.
    const int k = std::fabs(d.x) >= 1e-7f ? 0 : (std::fabs(d.y) >= 1e-7f ? 1 : 2);
    // For a segment from 2 to 4 and a half extent of 1, target is 2, nearest is 1, clamping back
    // to the segment gives 2, and t is 0.
    const float target = Clamp(0.0f, std::min(la[k], lb[k]), std::max(la[k], lb[k]));
    const float nearest = Clamp(target, -h[k], h[k]);
    t = Clamp((Clamp(nearest, std::min(la[k], lb[k]), std::max(la[k], lb[k])) - la[k]) / d[k], 0.0f, 1.0f);
  } else if (d.SqrMagnitude() > kTiny) {
    // Half the derivative of the squared distance at s: negative while the segment still
    // approaches the box. Only its sign is used.
    auto slope = [&](float s) {
      const Vector3 p = la + d * s;
      return Vector3::Dot(p - ClampToBox(p, h), d);
    };
    if (slope(0.0f) >= 0.0f) {
      t = 0.0f;
    } else if (slope(1.0f) <= 0.0f) {
      t = 1.0f;
    } else {
      float lo = 0.0f;
      float hi = 1.0f;
      // 24 halvings narrow t to about 6e-8, near the precision of a float around 1.
      for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (slope(mid) < 0.0f) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      t = 0.5f * (lo + hi);
    }
  }
  const Vector3 p = la + d * t;
  const Vector3 q = ClampToBox(p, h);
  const Vector3 diff = p - q;
  const float dist2 = diff.SqrMagnitude();
  // At gaps below about 1e-5, rounding error could dominate the direction.
  if (dist2 > 1e-10f) {
    const float dist = std::sqrt(dist2);
    out.normal = ToWorldDir(box, diff / dist);
    out.distance = dist - radius;
    out.pointOnOther = box.center + ToWorldDir(box, q);
    return true;
  }
  // The segment reaches into the box: push out along the face axis that needs the least travel.
  float best = 1e30f;
  int bestAxis = 1;
  float bestSign = 1.0f;
  for (int k = 0; k < 3; ++k) {
    for (float s : {1.0f, -1.0f}) {
      // The end lying deepest behind the face must travel out to the face plus the radius. With
      // half extent 1, radius 0.5 and ends at 0.8 and 3, the positive face needs 0.7 and the
      // negative one 4.5.
      const float push = h[k] + radius - std::min(s * la[k], s * lb[k]);
      if (push < best) {
        best = push;
        bestAxis = k;
        bestSign = s;
      }
    }
  }
  // Takes the same end that set the push, then snaps it onto the chosen face so the reported point
  // lies on the box surface.
  Vector3 deepest = (bestSign * la[bestAxis] < bestSign * lb[bestAxis]) ? la : lb;
  deepest = ClampToBox(deepest, h);
  deepest[bestAxis] = bestSign * h[bestAxis];
  out.normal = box.axis[bestAxis] * bestSign;
  out.distance = -best;
  out.pointOnOther = box.center + ToWorldDir(box, deepest);
  return true;
}

// Works in p's frame, where r holds q's axes and tl the centre offset. One axis on which the
// centres lie further apart than both projected half sizes proves a gap and ends the test.
bool OverlapBoxBox(const WorldShape& p, const WorldShape& q) {
  // Separating axis test on the 15 candidate axes.
  const Vector3 t = q.center - p.center;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(p.axis[i], q.axis[j]);
      // Nearly parallel edges make a cross axis close to zero, where rounding could look like a
      // gap; the small bias guards against that.
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  }
  const float tl[3] = {Vector3::Dot(t, p.axis[0]), Vector3::Dot(t, p.axis[1]), Vector3::Dot(t, p.axis[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = q.half.x * absR[i][0] + q.half.y * absR[i][1] + q.half.z * absR[i][2];
    if (std::fabs(tl[i]) > p.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = p.half.x * absR[0][j] + p.half.y * absR[1][j] + p.half.z * absR[2][j];
    const float proj = tl[0] * r[0][j] + tl[1] * r[1][j] + tl[2] * r[2][j];
    if (std::fabs(proj) > ra + q.half[j]) return false;
  }
  // Each axis here is the cross product of one edge from each box. It is not normalised, because
  // both sides of the comparison scale with its length.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = p.half[i1] * absR[i2][j] + p.half[i2] * absR[i1][j];
      const float rb = q.half[j1] * absR[i][j2] + q.half[j2] * absR[i][j1];
      const float proj = std::fabs(tl[i2] * r[i1][j] - tl[i1] * r[i2][j]);
      if (proj > ra + rb) return false;
    }
  }
  return true;
}

// Takes the nearer root of t*t + 2*b*t + cc = 0, which needs d to be unit. From (0,0,-5) along +z
// at a unit sphere on the origin, b is -5, cc is 24, disc is 1 and t is 4. An origin inside gives
// 0.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  const Vector3 m = o - c;
  const float b = Vector3::Dot(m, d);
  const float cc = Vector3::Dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return false;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

}  // namespace

Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
  const float m2 = v.SqrMagnitude();
  if (m2 < 1e-20f) return fallback;
  return v / std::sqrt(m2);
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  if (len2 <= kTiny) return a;
  return a + ab * Clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

WorldShape WorldShape::Sphere(const Vector3& c, float r) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  // Equal ends let a sphere go through the segment code as a zero-length segment.
  s.a = s.b = s.center = c;
  s.radius = r;
  s.UpdateBounds();
  return s;
}

WorldShape WorldShape::Capsule(const Vector3& p, const Vector3& q, float r) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.a = p;
  s.b = q;
  s.center = (p + q) * 0.5f;
  s.radius = r;
  s.UpdateBounds();
  return s;
}

WorldShape WorldShape::Box(const Vector3& c, const Vector3 axes[3], const Vector3& halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = s.a = s.b = c;
  for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
  s.half = halfExtents;
  s.UpdateBounds();
  return s;
}

// Must run again after a shape's fields change; kind Other keeps the aabb it has.
void WorldShape::UpdateBounds() {
  if (kind == ShapeKind::Box) {
    Vector3 e;
    for (int k = 0; k < 3; ++k) {
      // Sums how far each box axis reaches along world axis k. A cube with half extents of 1
      // turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 along x.
      e[k] = std::fabs(axis[0][k]) * half.x + std::fabs(axis[1][k]) * half.y + std::fabs(axis[2][k]) * half.z;
    }
    aabb.center = center;
    aabb.extents = e;
  } else if (IsRound()) {
    const Vector3 r{radius, radius, radius};
    const Vector3 lo = Vector3::Min(a, b) - r;
    const Vector3 hi = Vector3::Max(a, b) + r;
    aabb.center = (lo + hi) * 0.5f;
    aabb.extents = (hi - lo) * 0.5f;
  }
}

bool SeparateRound(const Vector3& a, const Vector3& b, float radius, const WorldShape& other, Separation& out) {
  switch (other.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
      return SeparateRoundRound(a, b, radius, other, out);
    case ShapeKind::Box:
      return SeparateRoundBox(a, b, radius, other, out);
    case ShapeKind::Other:
      break;
  }
  return false;
}

bool OverlapPrimitives(const WorldShape& s, const WorldShape& other, bool& handled) {
  handled = true;
  Separation sep;
  if (s.IsRound() && SeparateRound(s.a, s.b, s.radius, other, sep)) return sep.distance <= 0.0f;
  // With a box as s and a round other, the roles swap; that turns the normal round, but only the
  // distance is read.
  if (other.IsRound() && SeparateRound(other.a, other.b, other.radius, s, sep)) return sep.distance <= 0.0f;
  if (s.kind == ShapeKind::Box && other.kind == ShapeKind::Box) return OverlapBoxBox(s, other);
  handled = false;
  return false;
}

SweepResult SweepRound(const Vector3& a, const Vector3& b, float radius, const Vector3& dir, float maxDistance,
                       const WorldShape& other, float tolerance, bool& handled) {
  SweepResult result;
  handled = other.kind != ShapeKind::Other;
  if (!handled) return result;
  float travelled = 0.0f;
  Separation sep;
  // Translation only: the plane through the nearest points separates the
  // shapes, and the mover cannot reach it sooner than distance / closing speed.
  for (int iter = 0; iter < 48; ++iter) {
    const Vector3 offset = dir * travelled;
    SeparateRound(a + offset, b + offset, radius, other, sep);
    if (sep.distance <= tolerance) {
      result.hit = true;
      result.startOverlap = travelled == 0.0f;
      result.distance = travelled;
      result.normal = sep.normal;
      result.point = sep.pointOnOther;
      return result;
    }
    const float closing = -Vector3::Dot(dir, sep.normal);
    // Moving along or away from the separating plane can never reach the other shape, so the sweep
    // misses.
    if (closing <= 1e-6f) return result;
    // A gap of 4 closed at half speed allows a step of 8.
    travelled += sep.distance / closing;
    if (travelled > maxDistance) return result;
  }
  // Out of iterations while still closing in: report where we are (never past the surface).
  result.hit = true;
  result.distance = travelled;
  result.normal = sep.normal;
  result.point = sep.pointOnOther;
  return result;
}

bool RayPrimitive(const Vector3& origin, const Vector3& dir, float maxDistance, const WorldShape& other,
                  float& distance, Vector3& normal, bool& handled) {
  handled = true;
  switch (other.kind) {
    case ShapeKind::Sphere: {
      // handled stays true, so the caller takes this as a definite miss. A start exactly on the
      // surface counts as inside.
      if ((origin - other.a).SqrMagnitude() <= other.radius * other.radius) return false;
      float t = 0.0f;
      if (!RaySphere(origin, dir, other.a, other.radius, t) || t > maxDistance) return false;
      distance = t;
      normal = SafeNormalize(origin + dir * t - other.a, -dir);
      return true;
    }
    case ShapeKind::Capsule: {
      const Vector3 onAxis = ClosestPointOnSegment(origin, other.a, other.b);
      if ((origin - onAxis).SqrMagnitude() <= other.radius * other.radius) return false;
      // The first contact is the nearest of three candidates: the two end spheres and the cylinder
      // between them. Sphere hits inside the cylinder need no filter, because a ray from outside
      // enters the capsule earlier.
      float best = 1e30f;
      Vector3 bestNormal;
      float t = 0.0f;
      for (const Vector3* end : {&other.a, &other.b}) {
        if (RaySphere(origin, dir, *end, other.radius, t) && t < best) {
          best = t;
          bestNormal = SafeNormalize(origin + dir * t - *end, -dir);
        }
      }
      const Vector3 axis = other.b - other.a;
      const float len = axis.Magnitude();
      if (len > 1e-6f) {
        const Vector3 u = axis / len;
        const Vector3 m = origin - other.a;
        // Removing the part along the axis reduces the cylinder to a circle; qa, qb and qc are the
        // terms of that flat quadratic.
        const Vector3 dp = dir - u * Vector3::Dot(dir, u);
        const Vector3 mp = m - u * Vector3::Dot(m, u);
        const float qa = Vector3::Dot(dp, dp);
        const float qb = Vector3::Dot(mp, dp);
        const float qc = Vector3::Dot(mp, mp) - other.radius * other.radius;
        const float disc = qb * qb - qa * qc;
        if (qa > kTiny && disc >= 0.0f) {
          const float tc = (-qb - std::sqrt(disc)) / qa;
          const float along = Vector3::Dot(m + dir * tc, u);
          // The quadratic describes an endless cylinder, so hits behind the origin or beyond
          // either end are dropped.
          if (tc >= 0.0f && along >= 0.0f && along <= len && tc < best) {
            best = tc;
            bestNormal = SafeNormalize(m + dir * tc - u * along, -dir);
          }
        }
      }
      if (best > maxDistance) return false;
      distance = best;
      normal = bestNormal;
      return true;
    }
    case ShapeKind::Box: {
      const Vector3 o = ToLocal(other, origin);
      const Vector3 d{Vector3::Dot(dir, other.axis[0]), Vector3::Dot(dir, other.axis[1]),
                      Vector3::Dot(dir, other.axis[2])};
      const Vector3& h = other.half;
      if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
      // Intersects the ray with three slabs: tmin is the latest entry, tmax the earliest exit, and
      // tmin beyond tmax is a miss. Starting tmax at maxDistance rejects hits out of reach. With
      // h.x = 1, o.x = -5 and d.x = 1, the x slab spans 4 to 6.
      float tmin = 0.0f;
      float tmax = maxDistance;
      int axis = -1;
      float sign = 1.0f;
      for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < 1e-12f) {
          // A ray parallel to a slab stays outside it for good, or this axis sets no limit.
          // Skipping it also avoids dividing by zero.
          if (o[k] < -h[k] || o[k] > h[k]) return false;
          continue;
        }
        const float inv = 1.0f / d[k];
        float t1 = (-h[k] - o[k]) * inv;
        float t2 = (h[k] - o[k]) * inv;
        // The ray enters by the negative face unless it travels towards negative k, which swaps
        // the two crossings and flips the normal.
        float s = -1.0f;
        if (t1 > t2) {
          std::swap(t1, t2);
          s = 1.0f;
        }
        if (t1 > tmin) {
          tmin = t1;
          axis = k;
          sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      if (axis < 0) return false;
      distance = tmin;
      normal = other.axis[axis] * sign;
      return true;
    }
    case ShapeKind::Other:
      break;
  }
  handled = false;
  return false;
}

Vector3 ClosestPointOnPrimitive(const WorldShape& shape, const Vector3& point) {
  if (shape.IsRound()) {
    const Vector3 c = ClosestPointOnSegment(point, shape.a, shape.b);
    const Vector3 v = point - c;
    const float m2 = v.SqrMagnitude();
    // Returning here also keeps a zero length out of the division below.
    if (m2 <= shape.radius * shape.radius) return point;
    return c + v * (shape.radius / std::sqrt(m2));
  }
  if (shape.kind == ShapeKind::Box) {
    return shape.center + ToWorldDir(shape, ClampToBox(ToLocal(shape, point), shape.half));
  }
  // Other shapes get only the nearest point of their bounds, which may lie off the real surface.
  return shape.aabb.ClosestPoint(point);
}

}  // namespace engine::detail
