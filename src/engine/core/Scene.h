#pragma once
// A loaded scene: a named set of root objects. The world owns scenes; the
// scene manager (SceneManager.h) loads and unloads them.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  const std::string& GetName() const { return name_; }
  int GetBuildIndex() const { return buildIndex_; }
  // True once the scene's objects are activated (not while held at 0.9).
  bool IsLoaded() const { return loaded_; }
  uint32_t GetHandle() const { return handle_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  size_t RootCount() const { return roots_.size(); }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  // Constant time for the last root (a scene is built and torn down at its end);
  // removing an earlier root moves the ones behind it up.
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  bool HoldsRoot(const GameObject* object) const;
  // Moves a root to `index` (clamped), keeping the others in order.
  void MoveRoot(GameObject* object, int index);
  void Renumber(size_t from);

  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  uint32_t handle_ = 0;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
