// The hit-spark pool: copies made on the first frame, handed out while free,
// back in the pool once their particle system stops, and one more per hit
// while every copy is busy.

#include "ParticleTestFixture.h"

#include "Particle/HitParticleObject.h"
#include "Particle/HitParticlePool.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace game;

namespace {

// Runs a HitParticlePool through whole frames and checks which copies are busy, free or newly
// made. A test hands its template to MakePool, then lets Step, Steps or Simulate carry the copies
// through waking, burning out and coming back. Hits fired with no frame between them find the
// earlier copies still busy, and that is how a pool is made to run dry. Busy and All read the
// shared pool pointer, so MakePool has to come first.
class HitParticlePoolTest : public particletest::ParticleTestFixture {
 protected:
  // The fields are filled in after AddComponent, so this relies on the pool reading them later, on
  // its first frame or first hit. Calling it again points the fixture at the new pool and leaves
  // the old one in the world.
  HitParticlePool* MakePool(HitParticleObject* prefab, int size = 10) {
    pool = Make("Hit Particle Pool")->AddComponent<HitParticlePool>();
    pool->particlePrefab = prefab;
    pool->poolSize = size;
    return pool;
  }
  // Entries come out in pool order. A dead reference is skipped before it is dereferenced.
  std::vector<HitParticleObject*> Busy() const {
    std::vector<HitParticleObject*> out;
    for (const auto& ref : pool->particlePool)
      if (ref && ref->GetGameObject().ActiveInHierarchy()) out.push_back(ref.Get());
    return out;
  }
  // Being a set, it compares which copies exist and ignores their order.
  std::set<HitParticleObject*> All() const {
    std::set<HitParticleObject*> out;
    for (const auto& ref : pool->particlePool) out.insert(ref.Get());
    return out;
  }
  HitParticlePool* pool = nullptr;
};

TEST_F(HitParticlePoolTest, FirstFrameMakesPoolSizeInactiveCopiesThatReportTheirStop) {
  HitParticleObject* prefab = MakeTemplate<HitParticleObject>("Spark");
  MakePool(prefab);
  EXPECT_TRUE(pool->particlePool.empty()) << "nothing is made before the first frame";
  Step();
  ASSERT_EQ(pool->particlePool.size(), 10u);
  for (const auto& ref : pool->particlePool) {
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->GetGameObject().ActiveSelf());
    EXPECT_EQ(ref->GetTransform().GetParent(), &pool->GetTransform());
    // The stop callback is how a copy learns that its effect has ended; without it the object
    // would stay active and never count as free.
    EXPECT_EQ(ref->Particle()->stopAction, engine::ParticleSystemStopAction::Callback);
    EXPECT_NE(ref.Get(), prefab);
    EXPECT_EQ(ref->selfParticle.Get(), ref->Particle()) << "the copy points at its own system, not the template's";
  }
  EXPECT_EQ(prefab->Particle()->stopAction, engine::ParticleSystemStopAction::None) << "the template is left as it was";
}

TEST_F(HitParticlePoolTest, ElevenQuickHitsMakeAnEleventhCopyAndAllElevenAreReusedAfterwards) {
  MakePool(MakeTemplate<HitParticleObject>("Spark"));
  Step();
  // No frame passes between the hits, so no copy can finish: hits 0 to 9 use up the ten made by
  // Step and hit 10 forces one more.
  for (int i = 0; i < 11; ++i) pool->PlayParticleInPool({static_cast<float>(i), 1.0f, 0.0f});
  ASSERT_EQ(pool->particlePool.size(), 11u);
  ASSERT_EQ(Busy().size(), 11u);
  for (int i = 0; i < 11; ++i) {
    // Finding position i at index i shows that copies are handed out in pool order and that the
    // extra one is appended at index 10.
    HitParticleObject* p = pool->particlePool[static_cast<size_t>(i)].Get();
    EXPECT_EQ(p->GetTransform().GetPosition(), engine::Vector3(static_cast<float>(i), 1.0f, 0.0f));
    EXPECT_TRUE(p->Particle()->IsPlaying()) << "it plays as it wakes";
  }
  const std::set<HitParticleObject*> first = All();
  Simulate(1.0f);
  EXPECT_TRUE(Busy().empty()) << "every effect ended and switched its object off";
  for (int i = 0; i < 11; ++i) pool->PlayParticleInPool({0.0f, 0.0f, static_cast<float>(i)});
  EXPECT_EQ(pool->particlePool.size(), 11u) << "no new copy while the old ones are free";
  EXPECT_EQ(Busy().size(), 11u);
  // The size would also match if copies had been replaced; comparing the pointers shows they are
  // the same objects.
  EXPECT_EQ(All(), first);
}

TEST_F(HitParticlePoolTest, ACopySwitchesItselfOffWhenItsSystemStopsAndIsHandedOutAgain) {
  // Two copies although one is used at a time, so the later check can tell "first free" from "next
  // in turn", which would give the second copy.
  MakePool(MakeTemplate<HitParticleObject>("Spark", 0.2f), 2);
  Step();
  HitParticleObject* spark = pool->GetPooledParticle();
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->GetGameObject().ActiveSelf());
  Steps(5);
  EXPECT_TRUE(spark->GetGameObject().ActiveSelf()) << "still burning at 0.1 s";
  // This brings the total to 0.4 s, past the 0.2 s duration plus the 0.1 s a last particle could
  // live.
  Simulate(0.3f);
  EXPECT_FALSE(spark->GetGameObject().ActiveSelf());
  EXPECT_EQ(pool->GetPooledParticle(), spark) << "the first free copy is the one that came back";
  EXPECT_TRUE(spark->Particle()->IsPlaying()) << "and it plays again from the start";
  // Stopped early by hand, it comes back just the same.
  spark->Particle()->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  Step();
  EXPECT_FALSE(spark->GetGameObject().ActiveSelf());
}

TEST_F(HitParticlePoolTest, AHitBeforeTheFirstFrameFindsTheCopiesAlreadyMade) {
  MakePool(MakeTemplate<HitParticleObject>("Spark"));
  pool->PlayParticleInPool({1, 2, 3});
  EXPECT_EQ(pool->particlePool.size(), 10u);
  EXPECT_EQ(Busy().size(), 1u);
  Step();
  // Whichever comes first, hit or frame, fills the pool; filling it twice would leave 20 entries.
  EXPECT_EQ(pool->particlePool.size(), 10u) << "the first frame does not make a second set";
}

TEST_F(HitParticlePoolTest, ACopyDestroyedFromOutsideIsNeverHandedOut) {
  MakePool(MakeTemplate<HitParticleObject>("Spark"), 3);
  Step();
  // Destroyed at once, so the entry is already dead when the first copy is asked for.
  engine::DestroyImmediate(&pool->particlePool[0]->GetGameObject());
  std::vector<HitParticleObject*> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(pool->GetPooledParticle());
  for (HitParticleObject* p : taken) ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::set<HitParticleObject*>(taken.begin(), taken.end()).size(), 3u);
  // Three entries less the dead one, plus one made for the third request, is 3; keeping the dead
  // entry would give 4.
  EXPECT_EQ(pool->particlePool.size(), 3u) << "the dead entry is dropped when the pool grows";
  for (const auto& ref : pool->particlePool) EXPECT_TRUE(ref);
}

TEST_F(HitParticlePoolTest, TemplateFaultsAreReportedOnceAndNeverCrashAHit) {
  struct Case {
    const char* what;
    bool setTemplate;
    // Read only when setTemplate is true, so the value in the first row has no effect.
    bool withSystem;
    bool loops;
    engine::LogLevel level;
    const char* message;
    size_t copies;
  };
  const Case cases[] = {
      {"no template", false, true, false, engine::LogLevel::Warning, "'particlePrefab' is not set", 0},
      {"template without a system", true, false, false, engine::LogLevel::Error, "has no particle system", 0},
      {"looping template", true, true, true, engine::LogLevel::Warning, "loops", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitParticleObject* prefab = nullptr;
    if (c.setTemplate) {
      if (c.withSystem) {
        prefab = MakeTemplate<HitParticleObject>("Spark");
        prefab->Particle()->loop = c.loops;
      } else {
        prefab = world->CreateHeldGameObject("Bare")->AddComponent<HitParticleObject>();
      }
    }
    // Opened before the pool is made and renewed for each row, so a report from one row cannot
    // satisfy the next.
    engine::LogCapture capture(engine::LogLevel::Warning);
    MakePool(prefab);
    Step();
    pool->PlayParticleInPool({0, 0, 0});
    pool->PlayParticleInPool({0, 0, 0});
    // One frame and two hits give three chances to report, so a count of one means the pool does
    // not repeat itself on every hit.
    EXPECT_EQ(capture.Count(c.level), 1u);
    EXPECT_TRUE(capture.Contains(c.message));
    EXPECT_EQ(pool->particlePool.size(), c.copies);
    if (c.copies == 0) {
      EXPECT_EQ(pool->GetPooledParticle(), nullptr);
    }
  }
}

}  // namespace
