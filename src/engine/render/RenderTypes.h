#pragma once
// Registers the render-state components with the type registry.

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
