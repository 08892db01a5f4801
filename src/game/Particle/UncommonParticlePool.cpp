#include "Particle/UncommonParticlePool.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void UncommonParticlePool::Play(int index, const engine::Vector3& position) {
  if (index < 0 || static_cast<size_t>(index) >= particles.size()) return;
  engine::ParticleSystem* effect = particles[static_cast<size_t>(index)].Get();
  if (!effect) return;
  effect->GetTransform().SetPosition(position);
  effect->GetGameObject().SetActive(true);
  effect->Play();
}

void UncommonParticlePool::Describe(engine::TypeBuilder<UncommonParticlePool>& type) {
  type.Field("particles", &UncommonParticlePool::particles);
}

}  // namespace game
