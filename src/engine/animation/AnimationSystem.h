#pragma once
// Steps every enabled Animator after Update and the routines
// (WorldSystem::OnAfterUpdate), in the order the animators were first
// enabled, with the scaled frame delta (unscaled for UnscaledTime mode).

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Animator;
class World;

class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}

  void Register(Animator& animator);
  void OnAfterUpdate() override;
  size_t Count() const { return animators_.size(); }

 private:
  World& world_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
