#include "engine/navigation/NavigationTypes.h"

#include "engine/core/serialization/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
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

  // bakedFile: relative paths are below the content root.
  registry.RegisterComponent<NavMeshSurface>("NavMeshSurface")
      .Field("bakedFile", &NavMeshSurface::bakedFile)
      .Field("buildSettings", &NavMeshSurface::buildSettings)
      .Field("maxAgents", &NavMeshSurface::maxAgents)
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
}

}  // namespace engine
