/*
 * Registers the navigation components, their build settings and the collect-mode enum under fixed
 * string names. NavMeshBuildSettings and the enum come ahead of NavMeshSurface, which has fields
 * of both types.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/serialization/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
  registry.Register<NavMeshBuildSettings>("NavMeshBuildSettings");

  // Each enumerator is paired with its name by hand, so a value added to NavMeshCollectObjects
  // needs an entry here too.
  registry.RegisterEnum<NavMeshCollectObjects>("NavMeshCollectObjects", {{"Children", NavMeshCollectObjects::Children},
                                                                         {"All", NavMeshCollectObjects::All},
                                                                         {"Volume", NavMeshCollectObjects::Volume}});

  // bakedFile: relative paths are below the content root.
  registry.Register<NavMeshSurface>("NavMeshSurface");

  registry.Register<NavMeshAgent>("NavMeshAgent");

  registry.Register<NavMeshSourceTag>("NavMeshSourceTag");
  registry.Register<NavMeshModifier>("NavMeshModifier");
}

}  // namespace engine
