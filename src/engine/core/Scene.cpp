#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(GameObject* object) {
  if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

}  // namespace engine
