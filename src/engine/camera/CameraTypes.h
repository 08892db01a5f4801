#pragma once
// Registers the camera and virtual-camera rig components with the type registry.

namespace engine {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
