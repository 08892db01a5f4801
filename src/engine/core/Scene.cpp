/*
 * Keeps a scene's ordered list of roots, with each root's position stored in the object as
 * rootIndex_, so membership is tested without a search; removals and moves renumber from the first
 * shifted position.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

bool Scene::HoldsRoot(const GameObject* object) const {
  const size_t index = object->rootIndex_;
  return index < roots_.size() && roots_[index] == object;
}

void Scene::AddRoot(GameObject* object) {
  if (HoldsRoot(object)) return;
  object->rootIndex_ = roots_.size();
  roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
  if (!HoldsRoot(object)) return;
  const size_t index = object->rootIndex_;
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(index));
  Renumber(index);
}

void Scene::MoveRoot(GameObject* object, int index) {
  if (!HoldsRoot(object)) return;
  const size_t from = object->rootIndex_;
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(from));
  // Clamped against the shortened list: moving A to 5 in A, B, C leaves B, C, clamps to 2 and
  // gives B, C, A.
  const size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(roots_.size())));
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(to), object);
  Renumber(std::min(from, to));
}

void Scene::Renumber(size_t from) {
  for (size_t i = from; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

}  // namespace engine
