/*
 * Moves a navigation mesh between two states: data that is merely held, and a live instance
 * registered with the NavigationSystem. Awake, SetData and BuildNavMesh supply the data, while
 * enabling and disabling create and drop the instance through GoLive and GoOffline. A build ends
 * in SetData, so a new mesh replaces a live one by the same path as data set from code.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshInstance.h"
#include "engine/navigation/NavMeshSceneSources.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavigationSystem.h"

#include <filesystem>

namespace engine {

// Defined here, where NavMeshInstance is a complete type; the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Awake() {
  // Data that is already present, from a clone or an earlier SetData, wins over the file.
  if (data_ || bakedFile.empty()) return;
  // Scene data names baked meshes below the content root; absolute paths stay as given.
  const bool relative = std::filesystem::path(bakedFile).is_relative();
  NavMeshDataResult loaded = NavMeshData::LoadFromFile(relative ? AppPaths::ContentPath(bakedFile) : bakedFile);
  if (!loaded.Ok()) {
    Log::Error("NavMeshSurface on '{}': {}", GetGameObject().GetName(), loaded.error);
    return;
  }
  data_ = std::move(loaded.data);
}

void NavMeshSurface::Start() {
  // Awake has had its chance to load bakedFile by now, so a file that failed to load also leads to
  // a build here.
  if (buildOnLoad && !data_) BuildNavMesh();
}

void NavMeshSurface::OnEnable() { GoLive(); }
void NavMeshSurface::OnDisable() { GoOffline(); }

void NavMeshSurface::GoLive() {
  // Does nothing when already live or without data, so enabling an empty surface is harmless and a
  // later SetData brings it up.
  if (instance_ || !data_) return;
  std::string error;
  instance_ = NavMeshInstance::Create(data_, maxAgents, error);
  // On failure data_ is kept, so the next enable tries again.
  if (!instance_) {
    Log::Error("NavMeshSurface on '{}': {}", GetGameObject().GetName(), error);
    return;
  }
  // Registered only once the instance exists, because the system skips surfaces without one.
  World::Current().GetOrAddSystem<NavigationSystem>().AddSurface(*this);
}

void NavMeshSurface::GoOffline() {
  if (!instance_) return;
  // Agents leave the crowd before the crowd goes.
  if (NavigationSystem* system = NavigationSystem::Current()) system->RemoveSurface(*this);
  instance_.reset();
}

void NavMeshSurface::SetData(std::shared_ptr<const NavMeshData> data) {
  // The old instance must go while its agents can still be detached from it; GoLive would also
  // return early if it were still there.
  GoOffline();
  data_ = std::move(data);
  // A disabled surface just holds the data until OnEnable. Null data leaves the surface offline.
  if (IsActiveAndEnabled()) GoLive();
}

void NavMeshSurface::CollectSources(NavMeshSourceGeometry& out) const { NavMeshSceneSources::Collect(*this, out); }

bool NavMeshSurface::BuildNavMesh() {
  NavMeshSourceGeometry geometry;
  CollectSources(geometry);
  return BuildNavMesh(geometry);
}

bool NavMeshSurface::BuildNavMesh(const NavMeshSourceGeometry& geometry) {
  NavMeshDataResult built = NavMeshBuilder::Build(geometry, buildSettings, GetGameObject().GetName());
  // A failed build returns before SetData, so the previous mesh stays in place and live.
  if (!built.Ok()) {
    Log::Error("NavMeshSurface on '{}': {}", GetGameObject().GetName(), built.error);
    return false;
  }
  SetData(std::move(built.data));
  return true;
}

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& type) {
  type.Field("bakedFile", &NavMeshSurface::bakedFile)
      .Field("buildSettings", &NavMeshSurface::buildSettings)
      .Field("maxAgents", &NavMeshSurface::maxAgents)
      .AtLeast(1)
      .Field("collectObjects", &NavMeshSurface::collectObjects)
      .Field("volumeCenter", &NavMeshSurface::volumeCenter)
      .Field("volumeSize", &NavMeshSurface::volumeSize)
      .AtLeast(0.f)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Field("useColliders", &NavMeshSurface::useColliders)
      .Field("defaultArea", &NavMeshSurface::defaultArea)
      .Field("buildOnLoad", &NavMeshSurface::buildOnLoad)
      .Operation("BuildNavMesh", [](NavMeshSurface& surface) { surface.BuildNavMesh(); })
      // Mesh data built or set from code goes with the clone (it is read-only and shared).
      .Clone([](const NavMeshSurface& from, NavMeshSurface& to) { to.data_ = from.data_; });
}

}  // namespace engine
