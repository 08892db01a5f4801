#pragma once
// Holds one navigation mesh in the world. The mesh is live (answers queries,
// carries agents) exactly while this component is enabled on an active
// object; disabling it or its object takes the mesh away and puts every agent
// on it off the mesh. The mesh comes from a baked file (`bakedFile`, loaded at
// Awake), from SetData, or from BuildNavMesh over the scene's static colliders
// and NavMeshSourceTags (NavMeshSceneSources), on request or, with
// `buildOnLoad`, when its scene activates.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <memory>
#include <string>

namespace engine {

class NavMeshData;
class NavMeshInstance;
class NavMeshSourceGeometry;

// Which objects a build reads.
enum class NavMeshCollectObjects {
  Children,  // this object and its children
  All,       // every object of this object's scene
  Volume,    // objects of the scene whose geometry touches the volume box
};

class NavMeshSurface final : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshSurface>& type);
  NavMeshSurface();
  ~NavMeshSurface() override;

  // Designer fields.
  std::string bakedFile;  // baked mesh file, relative to the content root (or absolute); empty for none
  NavMeshBuildSettings buildSettings;
  int maxAgents = 256;  // agents this mesh can carry at once
  // Build sources.
  NavMeshCollectObjects collectObjects = NavMeshCollectObjects::Children;
  Vector3 volumeCenter;  // the Volume box, in this object's local frame
  Vector3 volumeSize{10.0f, 10.0f, 10.0f};
  int layerMask = -1;        // object layers read (bit per layer)
  bool useColliders = true;  // static colliders count, besides NavMeshSourceTags
  int defaultArea = 0;       // area of collider triangles without a NavMeshModifier
  // Build at Start (after the whole scene woke) when no mesh was loaded or set.
  bool buildOnLoad = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Replaces the mesh; a live surface goes live again with the new one.
  void SetData(std::shared_ptr<const NavMeshData> data);
  const std::shared_ptr<const NavMeshData>& GetData() const { return data_; }
  // Builds from the sources CollectSources gathers, or from the given
  // triangles. False (error logged) on failure or with nothing to build from.
  bool BuildNavMesh();
  bool BuildNavMesh(const NavMeshSourceGeometry& geometry);
  // Gathers the world-space triangles BuildNavMesh() uses (NavMeshSceneSources).
  void CollectSources(NavMeshSourceGeometry& out) const;

  // The live mesh, or null while disabled or without data.
  NavMeshInstance* GetInstance() const { return instance_.get(); }

 private:
  void GoLive();
  void GoOffline();

  std::shared_ptr<const NavMeshData> data_;
  std::unique_ptr<NavMeshInstance> instance_;
};

}  // namespace engine
