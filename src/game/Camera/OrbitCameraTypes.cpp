/*
 * Registers seven component types with the type registry, each under a fixed string. Content
 * refers to a type by that string, so it has to stay the same when a class is renamed, or existing
 * content no longer finds it.
 */
#include "Camera/OrbitCameraTypes.h"

#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/CameraTransparentObject.h"
#include "Camera/FixedHeadPos.h"
#include "Camera/MaterialPool.h"
#include "Camera/RotateHeadPos.h"
#include "Camera/ThirdPersonOrbitCam.h"
#include "Camera/TransparentObject.h"

namespace game {

void RegisterOrbitCameraTypes(engine::TypeRegistry& r) {
  r.Register<ThirdPersonOrbitCam>("ThirdPersonOrbitCam");
  r.Register<FixedHeadPos>("FixedHeadPos");
  r.Register<RotateHeadPos>("RotateHeadPos");
  r.Register<CameraTouchingRaycastUpdate>("CameraTouchingRaycastUpdate");
  r.Register<CameraTransparentObject>("CameraTransparentObject");
  r.Register<TransparentObject>("TransparentObject");
  r.Register<MaterialPool>("MaterialPool");
}

}  // namespace game
