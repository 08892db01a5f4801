/*
 * Steps the registered particle systems, then the trails, through references that are looked up
 * afresh on each pass. Entries that have turned null are skipped in the loops and erased only
 * after both, so no index shifts during stepping.
 */
#include "engine/render/RenderStateSystem.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RenderStateSystem::Register(ParticleSystem& system) { particles_.emplace_back(&system); }
void RenderStateSystem::Register(TrailRenderer& trail) { trails_.emplace_back(&trail); }

void RenderStateSystem::OnAfterLateUpdate() {
  const TimeState& time = world_.GetTime();
  bool holes = false;
  // Systems registered by a stop action in this pass wait for the next frame.
  const size_t particleCount = particles_.size();
  // Indexing survives a Step that registers another system and makes the vector reallocate; an
  // iterator would not.
  for (size_t i = 0; i < particleCount; ++i) {
    ParticleSystem* p = particles_[i].Get();
    if (!p) {
      holes = true;
      continue;
    }
    // A disabled system keeps its entry and merely stands still.
    if (p->IsActiveAndEnabled()) p->Step(p->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  const size_t trailCount = trails_.size();
  for (size_t i = 0; i < trailCount; ++i) {
    TrailRenderer* t = trails_[i].Get();
    if (!t) {
      holes = true;
      continue;
    }
    if (t->IsActiveAndEnabled()) t->Step(time.deltaTime);
  }
  if (holes) {
    std::erase_if(particles_, [](const Ref<ParticleSystem>& r) { return !r; });
    std::erase_if(trails_, [](const Ref<TrailRenderer>& r) { return !r; });
  }
}

}  // namespace engine
