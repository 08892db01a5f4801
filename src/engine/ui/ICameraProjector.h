#pragma once
// What the UI needs of a camera: screen <-> world mapping. A camera
// component implements it; the UI holds the component by handle and
// reaches this interface by dynamic_cast.

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class ICameraProjector {
 public:
  virtual ~ICameraProjector() = default;
  // x, y in screen pixels (origin bottom-left); z the distance in front of the camera.
  virtual Vector3 WorldToScreenPoint(const Vector3& world) const = 0;
  virtual Ray ScreenPointToRay(const Vector2& screen) const = 0;
};

}  // namespace engine
