#pragma once
// Runs the navigation part of the frame: at OnAfterUpdate (after Update and
// routines, so destinations set there are seen the same frame) it resolves
// pending path requests, steps each live surface's crowd with the scaled
// frame delta and writes the agents' poses back to their Transforms.
// Registered lazily by the first surface or agent.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;
class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem final : public WorldSystem {
 public:
  // Behaviour trees (order -100) decide before agents move.
  static constexpr int kOrder = 100;

  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;

  int Order() const override { return kOrder; }
  void OnAfterUpdate() override;

  // The system of the current world, or null when none was made yet.
  static NavigationSystem* Current();

  void AddSurface(NavMeshSurface& surface);
  void RemoveSurface(NavMeshSurface& surface);
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);

  // Live (enabled, loaded) surfaces in enabling order.
  std::vector<NavMeshSurface*> LiveSurfaces() const;
  // The live surface with mesh nearest to `point` within its query extents.
  NavMeshSurface* FindSurfaceAt(const Vector3& point, Vector3* nearest = nullptr) const;
  // Rises whenever a surface goes live; off-mesh agents retry placement then.
  uint64_t SurfaceGeneration() const { return surfaceGeneration_; }
  size_t AgentCount() const { return agents_.size(); }

  // The work of OnAfterUpdate with an explicit step (benchmarks, tools).
  void Step(float deltaTime);

  // Where the game is watched from (the player, say): agents farther than
  // `fullQualityRadius` from it steer round each other with a coarser
  // velocity sampling. Without a focus (the default) every agent samples fully.
  void SetFocusPoint(const Vector3& point, float fullQualityRadius);
  void ClearFocusPoint() { hasFocus_ = false; }
  bool HasFocusPoint() const { return hasFocus_; }

  // Agents that sampled avoidance velocities in the last Step, over all
  // surfaces, and how many of them with the coarse sampling.
  int AvoidanceSampledLastStep() const { return sampledLastStep_; }
  int AvoidanceSampledCheaplyLastStep() const { return sampledCheaplyLastStep_; }

 private:
  World& world_;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
  uint64_t surfaceGeneration_ = 1;
  bool hasFocus_ = false;
  Vector3 focus_;
  float focusRadius_ = 0.0f;
  int sampledLastStep_ = 0;
  int sampledCheaplyLastStep_ = 0;
};

}  // namespace engine
