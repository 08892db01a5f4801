#pragma once
// Implemented by components that want to hear when a particle system on
// their object with stop action Callback has stopped.

namespace engine {

class ParticleSystem;

class IParticleSystemStoppedHandler {
 public:
  virtual ~IParticleSystemStoppedHandler() = default;
  virtual void OnParticleSystemStopped(ParticleSystem& system) = 0;
};

}  // namespace engine
