/*
 * Casts a screen point as a ray onto the plane of a rect, then converts the hit to local
 * coordinates and tests it against the rect. The queries are layered: containment calls the local
 * conversion, which calls the world one, so a miss at the bottom passes up as false with the
 * output argument unwritten. The opposite direction projects a world point and drops its depth.
 * Nothing is kept between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICameraProjector.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {
namespace {

// The root canvas decides, so a nested canvas follows the render mode of its root, not its own.
const ICameraProjector* CameraFor(const RectTransform& rect, const ICameraProjector* camera) {
  Canvas* canvas = rect.GetGameObject().GetComponentInParent<Canvas>(true);
  if (!canvas) return camera;
  return canvas->GetRootCanvas()->GetRenderMode() == RenderMode::WorldSpace ? camera : nullptr;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const ICameraProjector* camera, Vector3& worldPoint) {
  rect.SyncHierarchy();
  const Transform& t = rect.GetTransform();
  const Vector3 origin = t.GetPosition();
  const Vector3 normal = t.Forward();
  const ICameraProjector* cam = CameraFor(rect, camera);
  Ray ray;
  bool allowBehind = false;
  if (cam) {
    ray = cam->ScreenPointToRay(screen);
  } else {
    ray = Ray(Vector3(screen.x, screen.y, 0.0f), Vector3::forward);
    allowBehind = true;  // the screen's depth axis is a line, not a half-line
  }
  const float denom = Vector3::Dot(ray.direction, normal);
  // A ray parallel to the plane has no single hit, and the division below would blow up.
  if (std::fabs(denom) < 1e-6f) return false;
  // Signed distance along the ray. With no camera, a rect at z = 5 facing forward gives 5 / 1 = 5;
  // one at z = -5 gives -5, which passes only because allowBehind is set.
  const float distance = Vector3::Dot(origin - ray.origin, normal) / denom;
  if (distance < 0.0f && !allowBehind) return false;
  worldPoint = ray.GetPoint(distance);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const ICameraProjector* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  // The hit lies on the rect's plane, so dropping the local z loses nothing but rounding error.
  const Vector3 local = rect.GetTransform().InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const ICameraProjector* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  return rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ICameraProjector* camera, const Vector3& world) {
  if (!camera) return Vector2(world.x, world.y);
  const Vector3 s = camera->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

Vector2 RectTransformUtility::PivotToScreenPoint(const RectTransform& rect) {
  rect.SyncHierarchy();
  const Canvas* canvas = rect.GetGameObject().GetComponentInParent<Canvas>(true);
  const ICameraProjector* cam = canvas ? canvas->GetEventCamera() : nullptr;
  return WorldToScreenPoint(cam, rect.GetTransform().GetPosition());
}

}  // namespace engine
