#pragma once
// How a navigation mesh is voxelised and simplified. Distances are metres,
// the slope is degrees. The defaults suit a human-sized agent.

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

struct NavMeshBuildSettings {
  static void Describe(TypeBuilder<NavMeshBuildSettings>& type);
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;     // highest step an agent walks up
  float agentSlope = 45.0f;    // steepest walkable slope
  float cellSize = 0.2f;       // horizontal voxel size; about radius / 2 to radius / 3
  float cellHeight = 0.1f;     // vertical voxel size
  int tileSize = 0;            // tile edge in cells; 0 builds one tile for the whole mesh
  float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
  float mergeRegionArea = 20.0f;
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;  // in cells
  float detailSampleDistance = 6.0f;    // in cells; 0 keeps the polygon heights only
  float detailSampleMaxError = 1.0f;    // in cell heights

  // Empty when the values can build a mesh, otherwise what is wrong.
  std::string Validate() const;
};

using NavMeshBuildSettingsResult = Result<NavMeshBuildSettings>;

// Reads settings from a JSON object whose keys are the member names above;
// missing keys keep their defaults, unknown keys are logged as warnings; a
// value of the wrong type or beyond its field's range is an error naming it.
NavMeshBuildSettingsResult ParseNavMeshBuildSettings(std::string_view jsonText, std::string_view sourceName);

}  // namespace engine
