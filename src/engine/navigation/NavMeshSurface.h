#pragma once
// Holds one navigation mesh in the world. The mesh is live (answers queries,
// carries agents) exactly while this component is enabled on an active
// object; disabling it or its object takes the mesh away and puts every agent
// on it off the mesh. The mesh comes from a baked file (`bakedFile`, loaded at
// Awake), from SetData, or from BuildNavMesh over the NavMeshSourceTags below
// this object.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <memory>
#include <string>

namespace engine {

class NavMeshData;
class NavMeshInstance;
class NavMeshSourceGeometry;

class NavMeshSurface final : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshSurface>& type);
  NavMeshSurface();
  ~NavMeshSurface() override;

  // Designer fields.
  std::string bakedFile;  // baked mesh file, relative to the content root (or absolute); empty for none
  NavMeshBuildSettings buildSettings;
  int maxAgents = 256;    // agents this mesh can carry at once

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Replaces the mesh; a live surface goes live again with the new one.
  void SetData(std::shared_ptr<const NavMeshData> data);
  const std::shared_ptr<const NavMeshData>& GetData() const { return data_; }
  // Builds from the NavMeshSourceTags on this object and its active children
  // (world space), or from the given triangles. False (error logged) on failure.
  bool BuildNavMesh();
  bool BuildNavMesh(const NavMeshSourceGeometry& geometry);
  // Gathers the tagged source triangles BuildNavMesh() uses.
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
