#pragma once
// Registers the behaviour-tree component with its designer fields.

namespace engine {

class TypeRegistry;

void RegisterAITypes(TypeRegistry& registry);

}  // namespace engine
