#pragma once
// Minimal scene manager so the world builds; the full loader replaces this file.

namespace engine {
class World;
class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  void Step() {}

 private:
  [[maybe_unused]] World& world_;
};
}  // namespace engine
