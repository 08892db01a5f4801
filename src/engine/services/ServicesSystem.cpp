/*
 * Steps the attached hub at each frame start and finds it through the current world; without a hub
 * the frame step does nothing.
 */
#include "engine/services/ServicesSystem.h"

namespace engine {

void ServicesSystem::OnFrameStart() {
  if (services_) services_->BeginFrame(world_.GetTime().unscaledDeltaTime);
}

Services* ServicesSystem::Get() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  ServicesSystem* system = world->GetSystem<ServicesSystem>();
  // A borrowed pointer: the system keeps its share of the ownership.
  return system ? system->Hub() : nullptr;
}

void ServicesSystem::AttachToCurrentWorld(std::shared_ptr<Services> services) {
  World::Current().GetOrAddSystem<ServicesSystem>().Attach(std::move(services));
}

}  // namespace engine
