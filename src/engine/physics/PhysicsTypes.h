#pragma once
// Registers the physics components and enums with their designer fields.

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
