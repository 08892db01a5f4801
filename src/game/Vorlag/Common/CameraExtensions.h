#pragma once
// Half extents of a camera's near plane plus a margin, in world units.

#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"

namespace game {

struct CameraExtensions {
  static engine::Vector2 GetViewportExtentsWithMargin(const engine::Camera& camera,
                                                      engine::Vector2 margin = {0.2f, 0.2f});
};

}  // namespace game
