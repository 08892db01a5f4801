#pragma once
// Registration of the core's own types: the Component and DataAsset roots
// (abstract, so Base<Component>() and type queries over assets resolve) and
// the core enums designers may name.

namespace engine {
class TypeRegistry;
void RegisterCoreTypes(TypeRegistry& registry);
}  // namespace engine
