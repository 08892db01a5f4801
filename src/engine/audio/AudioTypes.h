#pragma once
// Registers the audio components with the type registry.

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
