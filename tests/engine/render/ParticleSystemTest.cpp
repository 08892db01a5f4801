/*
 * Advances a world in frames of chosen length and checks a ParticleSystem's particle count, play
 * state and stop action. Activation is the moment playOnAwake takes effect, so settings that
 * matter from the start are made while the object is inactive. A natural stop has two stages:
 * emission ends with the cycle, and the stop action runs once after the last particle has died.
 * The expected counts follow from the burst size, the emission rate and the frame lengths.
 */
#include "support/WorldFixture.h"

#include "engine/core/Time.h"
#include "engine/render/IParticleSystemStoppedHandler.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::WorldFixture;

namespace {

// Keeps the number of callbacks and the game time of the latest one; a time of -1 means none has
// come.
class StopListener : public Component, public IParticleSystemStoppedHandler {
 public:
  int calls = 0;
  double at = -1.0;
  void OnParticleSystemStopped(ParticleSystem&) override {
    ++calls;
    at = Time::GameTime();
  }
};

class ParticleSystemTest : public WorldFixture {
 protected:
  // A one-shot burst: 3 particles living 0.45 s in a 0.2 s cycle, no stream.
  // Configured while the object is inactive, as scene data would be.
  ParticleSystem* Burst(GameObject* go) {
    // Restored at the end, so an object that was inactive stays so.
    const bool wasActive = go->ActiveSelf();
    // playOnAwake is on by default, so adding the component to an active object would start it
    // before the fields below are set.
    go->SetActive(false);
    auto* p = go->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.2f;
    p->startLifetime = 0.45f;
    p->emissionRate = 0.0f;
    p->burstCount = 3;
    go->SetActive(wasActive);
    return p;
  }
};

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenTheObjectIsActivated) {
  GameObject* go = Make("Spark");
  go->SetActive(false);
  auto* p = go->AddComponent<ParticleSystem>();
  EXPECT_FALSE(p->IsPlaying());
  go->SetActive(true);
  EXPECT_TRUE(p->IsPlaying());
  Step(0.1f);
  EXPECT_EQ(p->GetParticleCount(), 1);  // 10 per second
  // Deactivating drops the particles and stops the system, so the next activation starts a new
  // cycle at time 0 instead of resuming.
  go->SetActive(false);
  EXPECT_EQ(p->GetParticleCount(), 0);
  EXPECT_TRUE(p->IsStopped());
  go->SetActive(true);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_FLOAT_EQ(p->GetTime(), 0.0f);
}

TEST_F(ParticleSystemTest, CallbackStopActionAfterTheLastParticleDies) {
  GameObject* go = Make("Hit");
  auto* listener = go->AddComponent<StopListener>();
  auto* p = Burst(go);
  p->stopAction = ParticleSystemStopAction::Callback;
  p->Play();
  Step(0.1f);
  EXPECT_EQ(p->GetParticleCount(), 3);
  // These frames end at 0.2 s and 0.3 s. The cycle is over by then, but the burst has lived just
  // 0.2 of its 0.45 s.
  Step(0.1f);
  Step(0.1f);
  EXPECT_FALSE(p->IsEmitting()) << "the 0.2 s cycle is over";
  EXPECT_TRUE(p->IsPlaying()) << "particles still alive";
  EXPECT_EQ(listener->calls, 0);
  // Runs on to 0.8 s, beyond the callback's frame, so a repeated call would show in the count.
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_EQ(listener->calls, 1);
  EXPECT_NEAR(listener->at, 0.6, 1e-4) << "born at 0.1 s, 0.45 s to live: gone in the frame ending at 0.6 s";
  EXPECT_TRUE(p->IsStopped());
  Step(0.1f);
  EXPECT_EQ(listener->calls, 1) << "once per stop";
}

TEST_F(ParticleSystemTest, DisableStopActionReturnsAPooledObject) {
  GameObject* go = Make("Pooled");
  auto* p = Burst(go);
  p->playOnAwake = true;
  p->stopAction = ParticleSystemStopAction::Disable;
  // Burst() left the object active with playOnAwake off, so it takes a fresh activation to start
  // it with the new setting.
  go->SetActive(false);
  go->SetActive(true);
  Simulate(1.0f, 0.1f);
  EXPECT_FALSE(go->ActiveSelf());
  go->SetActive(true);  // handed out again: plays from the start
  EXPECT_TRUE(p->IsPlaying());
  Simulate(1.0f, 0.1f);
  EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(ParticleSystemTest, DestroyStopActionDestroysTheObjectAtFrameEnd) {
  GameObject* go = Make("OneShot");
  auto* p = Burst(go);
  p->stopAction = ParticleSystemStopAction::Destroy;
  p->Play();
  // The object is destroyed during the test, so its state is read through the Ref and not through
  // go.
  const Ref<GameObject> ref(go);
  // At 0.5 s the burst is still alive, so the object must be too; by 0.8 s both are gone.
  Simulate(0.5f, 0.1f);
  EXPECT_TRUE(ref);
  Simulate(0.3f, 0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(ParticleSystemTest, StopEmittingWaitsForParticlesStopAndClearDoesNot) {
  GameObject* go = Make("Smoke");
  auto* listener = go->AddComponent<StopListener>();
  auto* p = go->AddComponent<ParticleSystem>();
  p->stopAction = ParticleSystemStopAction::Callback;
  p->startLifetime = 1.0f;
  // Half a second in all, less than the 1 s lifetime, so no particle has died yet and the count
  // still holds after the 0.1 s step below.
  Step(0.5f / 2);
  Step(0.25f);
  const int alive = p->GetParticleCount();
  ASSERT_GT(alive, 0);
  // The system reports itself stopped right away, while the callback waits for the remaining
  // particles.
  p->Stop(true, ParticleSystemStopBehavior::StopEmitting);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_TRUE(p->IsStopped());
  Step(0.1f);
  EXPECT_EQ(p->GetParticleCount(), alive) << "no new ones, old ones live on";
  EXPECT_EQ(listener->calls, 0);
  Simulate(1.0f, 0.1f);
  EXPECT_EQ(listener->calls, 1);

  p->Play();
  Step(0.2f);
  p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(p->GetParticleCount(), 0);
  // Nothing is left to wait for after a clear, so one short frame is enough for the second
  // callback.
  Step(0.02f);
  EXPECT_EQ(listener->calls, 2);
}

TEST_F(ParticleSystemTest, StartDelayLoopAndScaledTime) {
  GameObject* go = Make("Fountain");
  go->SetActive(false);
  auto* p = go->AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  go->SetActive(true);
  p->startDelay = 0.3f;
  p->duration = 1.0f;
  p->emissionRate = 0.0f;
  p->burstCount = 2;
  p->startLifetime = 10.0f;
  p->Play();
  Step(0.2f);
  EXPECT_EQ(p->GetParticleCount(), 0);
  // 0.4 s since Play() less the 0.3 s delay is 0.1 s into the cycle: the burst has fired, and
  // GetTime() does not count the delay.
  Step(0.2f);
  EXPECT_EQ(p->GetParticleCount(), 2);
  EXPECT_NEAR(p->GetTime(), 0.1f, 1e-5f);
  // Cycle time reaches 1.1 s, past the 1 s duration. The 10 s lifetime keeps the first two
  // particles, so 2 + 2 = 4.
  Simulate(1.0f, 0.1f);  // loops: the second cycle bursts again
  EXPECT_EQ(p->GetParticleCount(), 4);
  Time::SetTimeScale(0.0f);
  const float t = p->GetTime();
  Step(0.1f);
  EXPECT_FLOAT_EQ(p->GetTime(), t);
  // The time scale is shared by the whole program, so it is put back for the tests that follow.
  Time::SetTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
  GameObject* root = Make("Root");
  GameObject* child = Make("Child", root);
  auto* a = Burst(root);
  auto* b = Burst(child);
  a->Play();
  EXPECT_TRUE(b->IsPlaying());
  // False keeps the call to this one system; without an argument, Play() and Stop() include the
  // children.
  a->Stop(false);
  EXPECT_TRUE(b->IsPlaying());
  // Restarts the root alone; the child is still playing, so the Stop() below has to reach it.
  a->Play(false);
  a->Stop();
  EXPECT_TRUE(b->IsStopped());
  a->Pause();
  EXPECT_FALSE(a->IsPaused()) << "a stopped system cannot pause";
}

}  // namespace
