#pragma once
// Registration of the world's streaming and environment classes with the type registry.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterEnvironmentTypes(engine::TypeRegistry& registry);

}  // namespace game
