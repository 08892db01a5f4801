#include "engine/core/Component.h"

#include "engine/core/ComponentPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(size_t bytes) { return ComponentPool::Allocate(bytes); }

void Component::operator delete(void* block, size_t bytes) { ComponentPool::Release(block, bytes); }

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) return;
  World& world = World::Current();
  if (enabled) {
    world.ActivateComponent(*this);
  } else {
    world.DeactivateComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !IsDestroyRequested();
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

CoroutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
    Log::Warning("routine not started: '{}' is inactive", gameObject_ ? gameObject_->GetName() : name_);
    return {};
  }
  return World::Current().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
  if (World* world = World::CurrentOrNull()) world->GetScheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (World* world = World::CurrentOrNull()) world->GetScheduler().StopAllOf(*this);
}

}  // namespace engine
