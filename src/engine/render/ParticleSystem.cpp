/*
 * Simulates a particle system as a clock and a list of remaining lifetimes, without positions or
 * drawing. Play, Stop and Pause mostly set flags, and Step does the work: it ages particles, runs
 * down the start delay, emits, ends the cycle and finally fires the stop action. Stopping is
 * therefore a two-stage matter, where Stop or the end of a cycle marks the system and a later part
 * of Step acts once no particles remain. Enabling registers the system with RenderStateSystem,
 * which drives Step.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/IParticleSystemStoppedHandler.h"
#include "engine/render/RenderStateSystem.h"

#include <cmath>

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  // The systems are gathered as Refs first and resolved one at a time, so one that no longer
  // resolves when its turn comes is skipped.
  std::vector<Ref<ParticleSystem>> systems;
  for (ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) systems.emplace_back(p);
  for (const auto& ref : systems) {
    if (ParticleSystem* p = ref.Get()) action(*p);
  }
}

void ParticleSystem::OnEnable() {
  // OnDisable leaves this flag set, so switching the object off and on does not register it twice.
  if (!registered_) {
    World::Current().GetOrAddSystem<RenderStateSystem>().Register(*this);
    registered_ = true;
  }
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // A switched-off system is silently reset; it notifies nobody.
  lifetimes_.clear();
  playing_ = paused_ = emitting_ = false;
  // Dropping a pending stop action here keeps it from firing after the system is enabled again.
  stopActionDue_ = false;
  time_ = 0.0f;
}

// Rewinds the clock and rearms the burst but leaves live particles alone, so those from an earlier
// run die out in their own time.
void ParticleSystem::Restart() {
  time_ = 0.0f;
  delayLeft_ = startDelay > 0.0f ? startDelay : 0.0f;
  emitCarry_ = 0.0f;
  playing_ = true;
  paused_ = false;
  emitting_ = true;
  burstDue_ = true;
  stopActionDue_ = false;
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (!p.GetGameObject().ActiveInHierarchy()) return;
    // A paused system still has playing_ set, so it must be tested first. Resuming keeps the
    // clock, the delay and the emission carry.
    if (p.paused_) {
      p.paused_ = false;
    } else if (!p.playing_) {
      p.Restart();
    }
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& p) {
    const bool wasRunning = p.playing_ || p.paused_;
    p.playing_ = p.paused_ = p.emitting_ = false;
    p.time_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.lifetimes_.clear();
    // The stop action is just marked here and runs from Step, even when the particles were cleared
    // at once. Stopping an idle system marks nothing.
    if (wasRunning) p.stopActionDue_ = true;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.lifetimes_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  // An emitting system counts as alive without particles, for example while its start delay runs.
  if (!lifetimes_.empty() || emitting_) return true;
  if (!withChildren) return false;
  for (ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (!p->lifetimes_.empty() || p->emitting_) return true;
  }
  return false;
}

// Particles beyond maxParticles are dropped, not queued, and a count of zero or less adds none.
void ParticleSystem::Spawn(int count) {
  for (int i = 0; i < count && static_cast<int>(lifetimes_.size()) < maxParticles; ++i)
    lifetimes_.push_back(startLifetime);
}

void ParticleSystem::Step(float deltaTime) {
  if (paused_) return;
  const float dt = deltaTime * simulationSpeed;
  if (dt > 0.0f && !lifetimes_.empty()) {
    // Ageing comes before emission, so particles born in this step start with their full lifetime.
    // erase_if keeps the order, which leaves the oldest first.
    for (float& left : lifetimes_) left -= dt;
    std::erase_if(lifetimes_, [](float left) { return left <= 0.0f; });
  }
  if (playing_ && emitting_) {
    float run = dt;
    if (delayLeft_ > 0.0f) {
      delayLeft_ -= run;
      // The part of the step left after the delay goes to emission: with 0.5 s of delay and a 0.7
      // s step, run becomes 0.2.
      run = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
      if (delayLeft_ > 0.0f)
        run = 0.0f;
      else
        delayLeft_ = 0.0f;
    }
    if (delayLeft_ <= 0.0f) {
      if (burstDue_) {
        Spawn(burstCount);
        burstDue_ = false;
      }
      const float cycle = duration > 0.0f ? duration : 0.0f;
      float emitFor = run;
      // A system that does not loop emits just up to the end of its cycle: at 4.9 s of 5 with a
      // 0.3 s step, 0.1 s counts.
      if (!loop && time_ + run > cycle) emitFor = cycle - time_ > 0.0f ? cycle - time_ : 0.0f;
      // The fraction is carried to the next step, so low rates still emit at short steps. A rate
      // of 10 over 0.25 s gives 2.5: two particles now and 0.5 kept.
      emitCarry_ += emissionRate * emitFor;
      const int whole = static_cast<int>(std::floor(emitCarry_));
      if (whole > 0) {
        Spawn(whole);
        emitCarry_ -= static_cast<float>(whole);
      }
      time_ += run;
      if (time_ >= cycle) {
        // The overshoot carries into the next cycle, so 5.2 s of 5 becomes 0.2. A duration of zero
        // ends emission here even when loop is set, which also keeps fmod from dividing by zero.
        if (loop && cycle > 0.0f) {
          time_ = std::fmod(time_, cycle);
          Spawn(burstCount);  // the next cycle's burst
        } else {
          time_ = cycle;
          emitting_ = false;  // the system ends once its last particle dies
        }
      }
    }
  }
  // The natural end: emission is over and the last particle has died. The block below then runs
  // the stop action in the same step.
  if (playing_ && !emitting_ && lifetimes_.empty()) {
    playing_ = false;
    stopActionDue_ = true;
  }
  if (stopActionDue_ && !playing_ && lifetimes_.empty()) {
    // Cleared before the action runs, because a callback may stop the system anew or destroy it.
    stopActionDue_ = false;
    RunStopAction();
  }
}

void ParticleSystem::RunStopAction() {
  switch (stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      GetGameObject().SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Destroy(&GetGameObject());
      break;
    case ParticleSystemStopAction::Callback: {
      std::vector<IParticleSystemStoppedHandler*> handlers;
      GetGameObject().GetComponents(handlers);
      // A handler may destroy other handlers or this system, so both are held as Refs and tested
      // before each call.
      std::vector<Ref<Component>> targets;
      for (auto* h : handlers) targets.emplace_back(dynamic_cast<Component*>(h));
      const Ref<ParticleSystem> self(this);
      for (const auto& ref : targets) {
        if (!self) return;
        if (auto* h = dynamic_cast<IParticleSystemStoppedHandler*>(ref.Get())) h->OnParticleSystemStopped(*this);
      }
      break;
    }
  }
}

// The three operations use the default arguments, so they reach child systems too, and Stop lets
// live particles run out.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Field("duration", &ParticleSystem::duration)
      .AtLeast(0.0)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .AtLeast(0.0)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .AtLeast(0.0)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .AtLeast(0.0)
      .Field("burstCount", &ParticleSystem::burstCount)
      .AtLeast(0.0)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .AtLeast(0.0)
      .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .AtLeast(0.0)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Operation("Play", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Play(); }))
      .Operation("Stop", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Stop(); }))
      .Operation("Clear", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Clear(); }));
}

}  // namespace engine
