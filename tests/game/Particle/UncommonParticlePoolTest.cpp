// The pool of less frequent effects: copies of every kind made on the first
// frame in kind order, a request served by a free copy of its own kind, and
// skill-owned copies made ready by Init.

#include "ParticleTestFixture.h"

#include "Particle/UncommonParticleObject.h"
#include "Particle/UncommonParticlePool.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;

namespace {

// Drives a pool of two effect templates through simulated frames and checks which copies exist,
// which one serves a request and when copies switch themselves off. The helper only wires up the
// pool, and its copies appear in the first frame, so a test must step once before it asks for a
// particle. The slot order of the copy list is part of what is checked, and the last test works on
// one effect object without a pool.
class UncommonParticlePoolTest : public particletest::ParticleTestFixture {
 protected:
  // Kind is the index into this list: 0 is the flash, 1 the smoke. No frame runs here, so a test
  // can still change the list before the copies are made.
  void MakePool(int size) {
    flash = MakeTemplate<UncommonParticleObject>("Respawn Flash");
    smoke = MakeTemplate<UncommonParticleObject>("Smoke");
    pool = Make("Uncommon Particle Pool")->AddComponent<UncommonParticlePool>();
    pool->particlePrefabs = {flash, smoke};
    pool->poolSize = size;
  }
  std::vector<int> Kinds() const {
    std::vector<int> out;
    for (size_t i = 0; i < pool->particlePool.size(); ++i) out.push_back(pool->KindAt(i));
    return out;
  }
  UncommonParticleObject* flash = nullptr;
  UncommonParticleObject* smoke = nullptr;
  UncommonParticlePool* pool = nullptr;
};

TEST_F(UncommonParticlePoolTest, FirstFrameMakesPoolSizeCopiesOfEachKindInKindOrder) {
  MakePool(3);
  Step();
  // Size 3 with two kinds gives 3 x 2 = 6 copies, grouped by kind rather than interleaved.
  EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
  for (size_t i = 0; i < pool->particlePool.size(); ++i) {
    const UncommonParticleObject* p = pool->particlePool[i].Get();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    EXPECT_EQ(p->GetGameObject().GetName(), i < 3 ? "Respawn Flash(Clone)" : "Smoke(Clone)");
  }
}

TEST_F(UncommonParticlePoolTest, ARequestIsServedByAFreeCopyOfItsOwnKind) {
  MakePool(1);
  Step();
  // Kind 0's copy is free and first in the list, yet a smoke request must not flash.
  UncommonParticleObject* p = pool->GetPooledParticle(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetGameObject().GetName(), "Smoke(Clone)");
  EXPECT_EQ(pool->particlePool.size(), 2u);

  pool->PlayParticleInPool({0, 1.1f, 5}, 0);
  UncommonParticleObject* respawn = pool->particlePool[0].Get();
  EXPECT_TRUE(respawn->GetGameObject().ActiveSelf());
  EXPECT_EQ(respawn->GetTransform().GetPosition(), engine::Vector3(0, 1.1f, 5));
  EXPECT_TRUE(respawn->Particle()->IsPlaying());

  // Kind 0 busy: one more of kind 0, while the smoke copy stays as it is.
  pool->PlayParticleInPool({0, 0, 0}, 0);
  // The extra copy goes to the end, so the list is no longer grouped by kind and a slot's kind
  // can't be worked out from its index.
  EXPECT_EQ(Kinds(), (std::vector<int>{0, 1, 0}));
  Simulate(1.0f);
  for (const auto& ref : pool->particlePool) EXPECT_FALSE(ref->GetGameObject().ActiveSelf());
  // Two requests with no frame between them need two free copies of kind 0; slots 0 and 2 serve
  // them and nothing is added.
  pool->PlayParticleInPool({0, 0, 0}, 0);
  pool->PlayParticleInPool({0, 0, 0}, 0);
  EXPECT_EQ(pool->particlePool.size(), 3u) << "both kind-0 copies came back and are reused";
}

TEST_F(UncommonParticlePoolTest, AKindWithoutATemplateIsWarnedAndNothingIsMade) {
  MakePool(2);
  // Slot 2 exists but is empty, so kind 2 is within the list and still can't be served.
  pool->particlePrefabs.push_back(nullptr);
  engine::LogCapture capture(engine::LogLevel::Warning);
  Step();
  EXPECT_TRUE(capture.Contains("'particlePrefabs[2]' is not set"));
  // One kind below the list, the empty slot, the first index past the end and one far beyond. The
  // count stays at the 2 x 2 copies of the valid kinds.
  for (int kind : {-1, 2, 3, 100}) {
    SCOPED_TRACE(kind);
    capture.Clear();
    EXPECT_EQ(pool->GetPooledParticle(kind), nullptr);
    pool->PlayParticleInPool({0, 0, 0}, kind);
    EXPECT_TRUE(capture.Contains("no effect of kind " + std::to_string(kind)));
    EXPECT_EQ(pool->particlePool.size(), 4u);
  }
}

TEST_F(UncommonParticlePoolTest, InitMakesASkillCopyReadyAndItSwitchesOffWhenItEnds) {
  engine::GameObject* object = Make("Skill Burst");
  auto* system = object->AddComponent<engine::ParticleSystem>();
  system->loop = false;
  // Emission ends at 0.2 s and a particle lives 0.1 s, so the effect is over by about 0.3 s, well
  // within the 0.5 s simulated below.
  system->duration = 0.2f;
  system->startLifetime = 0.1f;
  system->burstCount = 3;
  system->emissionRate = 0.0f;
  auto* burst = object->AddComponent<UncommonParticleObject>();
  burst->Init();
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(system->stopAction, engine::ParticleSystemStopAction::Callback);
  EXPECT_EQ(burst->selfParticle.Get(), system) << "an unset reference falls back to the object's own system";
  object->SetActive(true);
  EXPECT_TRUE(system->IsPlaying());
  Simulate(0.5f);
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
