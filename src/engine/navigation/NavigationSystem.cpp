/*
 * Keeps the lists of live surfaces and registered agents and advances them once per frame. Each
 * step runs in three phases: every agent's PreUpdate, then every live surface's crowd, then every
 * agent's PostUpdate, so agents read back results only after all crowds have moved. The lists hold
 * Refs, and entries whose object is gone are pruned at the start of a step.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshInstance.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/internal/NavMeshRuntime.h"

#include <algorithm>

namespace engine {

NavigationSystem::NavigationSystem(World& world) : world_(world) {}
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::AddSurface(NavMeshSurface& surface) {
  Ref<NavMeshSurface> ref(&surface);
  // A surface is listed once however often it is added, but the generation rises on each call so
  // that agents off the mesh try again.
  if (std::find(surfaces_.begin(), surfaces_.end(), ref) == surfaces_.end()) surfaces_.push_back(ref);
  ++surfaceGeneration_;
}

void NavigationSystem::RemoveSurface(NavMeshSurface& surface) {
  Ref<NavMeshSurface> ref(&surface);
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), ref), surfaces_.end());
  for (const Ref<NavMeshAgent>& agent : agents_) {
    // Runs while the surface still has its instance, since GoOffline resets it only afterwards.
    // Detach must not add or remove agents, as this loop iterates agents_ directly.
    if (NavMeshAgent* a = agent.Get(); a && a->surface_ == ref) a->Detach();
  }
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  Ref<NavMeshAgent> ref(&agent);
  if (std::find(agents_.begin(), agents_.end(), ref) == agents_.end()) agents_.push_back(ref);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
  Ref<NavMeshAgent> ref(&agent);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), ref), agents_.end());
}

std::vector<NavMeshSurface*> NavigationSystem::LiveSurfaces() const {
  std::vector<NavMeshSurface*> out;
  for (const Ref<NavMeshSurface>& s : surfaces_) {
    // A listed surface may have been destroyed since the last prune, so both the Ref and the
    // instance are checked.
    if (NavMeshSurface* surface = s.Get(); surface && surface->GetInstance()) out.push_back(surface);
  }
  return out;
}

NavMeshSurface* NavigationSystem::FindSurfaceAt(const Vector3& point, Vector3* nearest) const {
  NavMeshSurface* best = nullptr;
  float bestDistance = 0.0f;
  for (NavMeshSurface* surface : LiveSurfaces()) {
    NavMeshInstance* instance = surface->GetInstance();
    Vector3 p;
    // Each surface searches within its own extents, so one with no mesh close enough drops out
    // here.
    if (!instance->FindNearest(point, instance->QueryHalfExtents(), p)) continue;
    const float d = (p - point).SqrMagnitude();
    // Squared distances are enough for comparing. The strict test lets the earlier-enabled surface
    // win a tie: with 4, 1 and 1 the second is returned. If none qualifies, `nearest` is left
    // untouched.
    if (!best || d < bestDistance) {
      best = surface;
      bestDistance = d;
      if (nearest) *nearest = p;
    }
  }
  return best;
}

void NavigationSystem::SetFocusPoint(const Vector3& point, float fullQualityRadius) {
  hasFocus_ = true;
  focus_ = point;
  // A negative radius counts as zero.
  focusRadius_ = std::max(0.0f, fullQualityRadius);
}

void NavigationSystem::OnAfterUpdate() { Step(world_.GetTime().deltaTime); }

void NavigationSystem::Step(float deltaTime) {
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& a) { return !a; }),
                agents_.end());
  surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(), [](const Ref<NavMeshSurface>& s) { return !s; }),
                  surfaces_.end());
  // Index loops: an agent's callbacks may not add agents, but stay safe if they do.
  for (size_t i = 0; i < agents_.size(); ++i) {
    if (NavMeshAgent* agent = agents_[i].Get()) agent->PreUpdate();
  }
  // Reset outside the delta check, so a paused step reports zero samples instead of the previous
  // step's counts.
  sampledLastStep_ = 0;
  sampledCheaplyLastStep_ = 0;
  // With a zero delta the crowds stand still, yet PreUpdate and PostUpdate still run for every
  // agent.
  if (deltaTime > 0.0f) {
    // No LiveSurfaces() here: it allocates, and this runs every frame.
    for (const Ref<NavMeshSurface>& ref : surfaces_) {
      NavMeshSurface* surface = ref.Get();
      NavMeshInstance* instance = surface ? surface->GetInstance() : nullptr;
      if (!instance) continue;
      NavMeshRuntime& rt = instance->Runtime();
      // The focus is handed over on every step, so a surface that has just gone live gets it and a
      // cleared focus reaches every live crowd.
      if (hasFocus_) {
        const float focus[3] = {focus_.x, focus_.y, focus_.z};
        rt.crowd->SetFocus(focus, focusRadius_);
      } else {
        rt.crowd->ClearFocus();
      }
      rt.crowd->Update(deltaTime);
      sampledLastStep_ += rt.crowd->SampledLastUpdate();
      sampledCheaplyLastStep_ += rt.crowd->SampledCheaplyLastUpdate();
    }
  }
  for (size_t i = 0; i < agents_.size(); ++i) {
    if (NavMeshAgent* agent = agents_[i].Get()) agent->PostUpdate(deltaTime);
  }
}

}  // namespace engine
