#pragma once
// Registers the animation area's components with the type registry and
// routes clip events to registered operations.

namespace engine {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
