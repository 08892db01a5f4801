#pragma once
// Steps the time-driven render state after LateUpdate
// (WorldSystem::OnAfterLateUpdate): particle systems, then trails, each in
// the order they were first enabled. Runs before the camera rig.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class ParticleSystem;
class TrailRenderer;
class World;

class RenderStateSystem : public WorldSystem {
 public:
  explicit RenderStateSystem(World& world) : world_(world) {}

  int Order() const override { return 500; }
  void Register(ParticleSystem& system);
  void Register(TrailRenderer& trail);
  void OnAfterLateUpdate() override;

 private:
  World& world_;
  std::vector<Ref<ParticleSystem>> particles_;
  std::vector<Ref<TrailRenderer>> trails_;
};

}  // namespace engine
