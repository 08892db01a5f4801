/*
 * Derives the half height from the near distance and field of view, then the half width from the
 * aspect.
 */
#include "Vorlag/Common/CameraExtensions.h"

#include "engine/math/Mathf.h"

namespace game {

engine::Vector2 CameraExtensions::GetViewportExtentsWithMargin(const engine::Camera& camera, engine::Vector2 margin) {
  // Near 1 and 90 degrees give h = 1; aspect 2 and margins of 0.2 then return (2.2, 1.2).
  const float h = camera.nearClipPlane * engine::Mathf::Tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  return {margin.x + h * camera.GetAspect(), margin.y + h};
}

}  // namespace game
