#pragma once
// A particle system as state for headless logic: play/stop/pause, its clock,
// start delay, looping, a particle count (each particle lives startLifetime
// seconds; bursts at the start of every cycle plus emissionRate per second
// while emitting) and the stop action taken once the system has stopped and
// its last particle died. Stepped after LateUpdate by RenderStateSystem in
// scaled time (unscaled when useUnscaledTime).

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace engine {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& type);
  void OnEnable() override;
  void OnDisable() override;

  // From the start when stopped, resumes when paused, nothing when playing.
  // withChildren: also every particle system below this object.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds particles now, whatever the state.
  void Emit(int count);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_; }
  bool IsEmitting() const { return playing_ && !paused_ && emitting_; }
  // Live particles, or (withChildren) in any system below too.
  bool IsAlive(bool withChildren = true) const;
  int GetParticleCount() const { return static_cast<int>(lifetimes_.size()); }
  // Seconds each live particle has left, oldest first (what a drawing back end places them by).
  const std::vector<float>& GetParticleLifetimesLeft() const { return lifetimes_; }
  // Seconds into the current cycle (after the start delay).
  float GetTime() const { return time_; }
  void SetTime(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }

  // Advances by deltaTime before simulationSpeed; called by RenderStateSystem.
  void Step(float deltaTime);

  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float emissionRate = 10.0f;
  int burstCount = 0;
  int maxParticles = 1000;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& action);
  void Restart();
  void Spawn(int count);
  void RunStopAction();

  std::vector<float> lifetimes_;  // seconds left per particle
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  bool stopActionDue_ = false;
  bool registered_ = false;
};

}  // namespace engine
