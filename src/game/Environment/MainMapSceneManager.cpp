/*
 * Hands the map's objects to longer-lived managers while this component is enabled, and takes them
 * out again when it is disabled. Either manager may be absent: its hand-over is then skipped
 * without stopping the other one.
 */
#include "Environment/MainMapSceneManager.h"

#include "Environment/DontDestroyLoadManager.h"
#include "Particle/CameraDepthCapture.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {
namespace {

// Erases every entry equal to the object and keeps the order of the rest; a list that does not
// hold it stays as it was.
void RemoveFrom(std::vector<engine::Ref<engine::GameObject>>& list, const engine::Ref<engine::GameObject>& object) {
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

}  // namespace

void MainMapSceneManager::OnEnable() {
  if (DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get())
    if (CameraDepthCapture* depth = manager->cameraDepthCapture.Get()) depth->Add(depth_camera_objects);
  DontDestroyLoadManager* load = DontDestroyLoadManager::instance.Get();
  if (!load) return;
  const engine::Ref<engine::GameObject>* roots[] = {&hide_island_0, &hide_island_1, &hide_island_2};
  for (int i = 0; i < 3; ++i) {
    // An unassigned root is skipped, but i still pairs each root with its own island: with only
    // hide_island_1 set, just list 1 gains an entry.
    if (!*roots[i]) continue;
    auto& list = *load->IslandList(i);
    // Enabled again (back from a dungeon): the root is listed once.
    RemoveFrom(list, *roots[i]);
    list.push_back(*roots[i]);
  }
}

void MainMapSceneManager::OnDisable() {
  if (DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get())
    if (CameraDepthCapture* depth = manager->cameraDepthCapture.Get())
      for (const auto& object : depth_camera_objects) depth->Remove(object.Get());
  DontDestroyLoadManager* load = DontDestroyLoadManager::instance.Get();
  if (!load) return;
  // Removal matches by value, so it does not matter where in the list the root ended up.
  RemoveFrom(load->island_0, hide_island_0);
  RemoveFrom(load->island_1, hide_island_1);
  RemoveFrom(load->island_2, hide_island_2);
}

void MainMapSceneManager::Describe(engine::TypeBuilder<MainMapSceneManager>& type) {
  type.Field("depth_camera_objects", &MainMapSceneManager::depth_camera_objects)
      .Field("hide_island_0", &MainMapSceneManager::hide_island_0)
      .Field("hide_island_1", &MainMapSceneManager::hide_island_1)
      .Field("hide_island_2", &MainMapSceneManager::hide_island_2);
}

}  // namespace game
