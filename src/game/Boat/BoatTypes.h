/*
 * Declares the one function that registers the boat component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterBoatTypes(engine::TypeRegistry& registry);

}  // namespace game
