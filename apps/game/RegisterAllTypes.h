#pragma once
// The one place where every registered type of the game comes together:
// the engine areas' registration functions, then the game's own.

namespace engine {
class TypeRegistry;
}

void RegisterAllTypes(engine::TypeRegistry& registry);
