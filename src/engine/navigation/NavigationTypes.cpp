#include "engine/navigation/NavigationTypes.h"

#include "engine/core/serialization/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
  registry.RegisterRecord<NavMeshBuildSettings>("NavMeshBuildSettings")
      .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
      .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
      .Field("cellSize", &NavMeshBuildSettings::cellSize)
      .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
      .Field("tileSize", &NavMeshBuildSettings::tileSize)
      .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea)
      .Field("mergeRegionArea", &NavMeshBuildSettings::mergeRegionArea)
      .Field("maxEdgeLength", &NavMeshBuildSettings::maxEdgeLength)
      .Field("maxSimplificationError", &NavMeshBuildSettings::maxSimplificationError)
      .Field("detailSampleDistance", &NavMeshBuildSettings::detailSampleDistance)
      .Field("detailSampleMaxError", &NavMeshBuildSettings::detailSampleMaxError);

  registry.RegisterEnum<NavMeshCollectObjects>("NavMeshCollectObjects",
                                               {{"Children", NavMeshCollectObjects::Children},
                                                {"All", NavMeshCollectObjects::All},
                                                {"Volume", NavMeshCollectObjects::Volume}});

  // bakedFile: relative paths are below the content root.
  registry.RegisterComponent<NavMeshSurface>("NavMeshSurface")
      .Field("bakedFile", &NavMeshSurface::bakedFile)
      .Field("buildSettings", &NavMeshSurface::buildSettings)
      .Field("maxAgents", &NavMeshSurface::maxAgents)
      .Field("collectObjects", &NavMeshSurface::collectObjects)
      .Field("volumeCenter", &NavMeshSurface::volumeCenter)
      .Field("volumeSize", &NavMeshSurface::volumeSize)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Field("useColliders", &NavMeshSurface::useColliders)
      .Field("defaultArea", &NavMeshSurface::defaultArea)
      .Field("buildOnLoad", &NavMeshSurface::buildOnLoad)
      .Operation("BuildNavMesh", [](NavMeshSurface& surface) { surface.BuildNavMesh(); });

  registry.RegisterComponent<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Operation("ResetPath", &NavMeshAgent::ResetPath)
      .OperationWith<bool>("SetIsStopped", [](NavMeshAgent& agent, const bool& stopped) { agent.isStopped = stopped; });

  registry.RegisterComponent<NavMeshSourceTag>("NavMeshSourceTag")
      .Field("vertices", &NavMeshSourceTag::vertices)
      .Field("indices", &NavMeshSourceTag::indices)
      .Field("area", &NavMeshSourceTag::area);

  registry.RegisterComponent<NavMeshModifier>("NavMeshModifier")
      .Field("overrideArea", &NavMeshModifier::overrideArea)
      .Field("area", &NavMeshModifier::area)
      .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
}

}  // namespace engine
