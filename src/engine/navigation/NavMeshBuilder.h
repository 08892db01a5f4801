#pragma once
// Bakes a navigation mesh from source triangles: voxelise, filter, regions,
// contours, polygon mesh, detail mesh, Detour tiles. Runs on the calling
// thread; an island-sized mesh takes a second or so, so bake in tools or at
// load, never per frame.

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

class NavMeshSourceGeometry;

class NavMeshBuilder {
 public:
  // `sourceName` names the mesh in errors (a scene or surface name).
  static NavMeshDataResult Build(const NavMeshSourceGeometry& geometry, const NavMeshBuildSettings& settings,
                                 std::string_view sourceName);
};

}  // namespace engine
