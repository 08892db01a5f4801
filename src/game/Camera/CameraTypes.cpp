/*
 * Registers the lock hub and the virtual camera components with the type registry, each under a
 * fixed string.
 */
#include "Camera/CameraTypes.h"

#include "Camera/CameraRotationZone.h"
#include "Camera/CombatDualCamera.h"
#include "Camera/CombatDualGroup.h"
#include "Camera/LookForwardCameraButton.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/VirtualCameraShake.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& r) {
  // The strings are the names that content uses, so renaming a class here must leave its string
  // unchanged.
  r.Register<VirtualCameraShake>("VirtualCameraShake");
  r.Register<MainVirtualCamera>("MainVirtualCamera");
  r.Register<CombatDualGroup>("CombatDualGroup");
  r.Register<CombatDualCamera>("CombatDualCamera");
  r.Register<CameraRotationZone>("CameraRotationZone");
  r.Register<LookForwardCameraButton>("LookForwardCameraButton");
  r.Register<SelectAndLockTarget>("SelectAndLockTarget");
}

}  // namespace game
