#pragma once
// Registers the navigation components with their designer fields.

namespace engine {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
