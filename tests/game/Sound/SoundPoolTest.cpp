// The sound pool: sources made once and reused first in, first out, a new
// one only when all are busy (and kept), one-shots coming back by
// themselves, looping sources held by their caller until stopped.

#include "SoundFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace game;
using engine::AudioSource;
using engine::Vector3;

namespace gametest {
namespace {

// Follows pooled sources as they are lent out for a sound and come back. The pool's list holds
// only idle sources, while its children include the busy ones too, so the tests compare the list,
// the active children and the number ever created. Simulated time lets one-shots end, after which
// the pool takes their sources back by itself; looping sources need an explicit stop. The
// remaining tests cover missing parts, a second pool, foreign sources and sources destroyed while
// in use.
class SoundPoolTest : public SoundFixture {
 protected:
  // Counts the sources in use: an idle one is an inactive child, and a source is active while it
  // is out.
  static size_t ActiveChildren(SoundPool& pool) {
    size_t n = 0;
    for (size_t i = 0; i < pool.GetTransform().GetChildCount(); ++i)
      n += pool.GetTransform().GetChild(i)->GetGameObject().ActiveSelf() ? 1u : 0u;
    return n;
  }
};

TEST_F(SoundPoolTest, WakesWithItsIdleSourcesAsInactiveChildren) {
  SoundPool* pool = MakePool(10);
  EXPECT_EQ(SoundPool::Instance.Get(), pool);
  EXPECT_EQ(pool->audioSources.size(), 10u);
  EXPECT_EQ(pool->GetTransform().GetChildCount(), 10u);
  EXPECT_EQ(ActiveChildren(*pool), 0u);
}

TEST_F(SoundPoolTest, ElevenOverlappingSoundsGrowAPoolOfTenByOneThatStays) {
  SoundPool* pool = MakePool(10);
  engine::AudioClip* hit = MakeClip("hit", 0.1f);
  // No time passes between the requests, so none of the sounds can end and free a source. Ten take
  // the idle ones and the eleventh has to create its own.
  for (int i = 0; i < 11; ++i) pool->PlaySound(hit, Vector3(static_cast<float>(i), 0, 0));
  EXPECT_EQ(pool->CreatedCount(), 11u) << "the eleventh sound needs a new source";
  EXPECT_TRUE(pool->audioSources.empty());
  EXPECT_EQ(ActiveChildren(*pool), 11u);
  ASSERT_EQ(Started().size(), 11u);
  EXPECT_EQ(Output().Events().back().position, Vector3(10, 0, 0)) << "each sound plays where it was asked";

  Simulate(0.2f);
  EXPECT_EQ(pool->audioSources.size(), 11u) << "every source is back once its sound ended";
  EXPECT_EQ(pool->BusyOneShotCount(), 0u);
  EXPECT_EQ(ActiveChildren(*pool), 0u);

  // The grown pool serves the next burst without making more.
  for (int i = 0; i < 11; ++i) pool->PlaySound(hit, Vector3::zero);
  EXPECT_EQ(pool->CreatedCount(), 11u);
}

TEST_F(SoundPoolTest, SourcesComeBackWhenTheirClipEndsAndAreReusedInTurn) {
  SoundPool* pool = MakePool(3);
  engine::AudioClip* shortClip = MakeClip("short", 0.05f);
  engine::AudioClip* longClip = MakeClip("long", 0.5f);
  // The front of the list is handed out next, so this is the source that gets the long clip.
  AudioSource* first = pool->audioSources.front().Get();
  pool->PlaySound(longClip, Vector3::zero);
  pool->PlaySound(shortClip, Vector3::zero);
  Simulate(0.1f);
  // Two idle sources: the third, which was never used, and the one that played the 0.05 second
  // clip.
  EXPECT_EQ(pool->audioSources.size(), 2u) << "the short sound is back, the long one still plays";
  EXPECT_TRUE(first->IsPlaying());
  Simulate(0.5f);
  ASSERT_EQ(pool->audioSources.size(), 3u);
  // The long clip ends at 0.5 seconds, after the short one, so the order is now third, second,
  // first.
  EXPECT_EQ(pool->audioSources.back().Get(), first) << "given back last, queued last";
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
}

class SoundPoolFrameLengthTest : public SoundPoolTest, public ::testing::WithParamInterface<float> {};

TEST_P(SoundPoolFrameLengthTest, ASourceComesBackAtTheSameTimeAtEitherFrameRate) {
  const float dt = GetParam();
  SoundPool* pool = MakePool(1);
  pool->PlaySound(MakeClip("step", 0.25f), Vector3::zero);
  // Still 0.05 seconds before the end of the clip, so the source must not be back yet at either
  // rate.
  Simulate(0.2f, dt);
  EXPECT_TRUE(pool->audioSources.empty());
  // 0.35 seconds in all, which leaves 0.1 after the end: about three frames at 30 per second, six
  // at 60.
  Simulate(0.15f, dt);
  EXPECT_EQ(pool->audioSources.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SoundPoolFrameLengthTest, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f));

TEST_F(SoundPoolTest, ALoopingSourceStaysOutUntilStoppedAndComesBackNoLongerLooping) {
  SoundPool* pool = MakePool(1);
  engine::AudioClip* spin = MakeClip("spin_loop", 0.1f);
  AudioSource* loop = pool->PlayLoopSound(spin, Vector3(1, 2, 3));
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->loop);
  EXPECT_EQ(loop->GetTransform().GetPosition(), Vector3(1, 2, 3));
  Simulate(1.0f);
  EXPECT_TRUE(loop->IsPlaying()) << "ten lengths later it still plays";
  EXPECT_TRUE(pool->audioSources.empty());

  pool->ManualStopLoopAudioSource(loop);
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_FALSE(loop->loop);
  ASSERT_EQ(pool->audioSources.size(), 1u);
  // The source is already idle. Queuing it again would let the pool lend one source to two sounds
  // at once.
  pool->ManualStopLoopAudioSource(loop);
  pool->ManualStopLoopAudioSource(nullptr);
  EXPECT_EQ(pool->audioSources.size(), 1u) << "stopping twice queues it once";

  AudioSource* next = pool->GetAudioSource();
  EXPECT_EQ(next, loop);
  // Had the looping flag stayed set, the next one-shot on this source would never end and never
  // come back.
  EXPECT_FALSE(next->loop);
  EXPECT_EQ(pool->CreatedCount(), 1u);
}

TEST_F(SoundPoolTest, AOneShotThatIsStoppedEarlyAlsoComesBack) {
  SoundPool* pool = MakePool(1);
  pool->PlaySound(MakeClip("long", 5.0f), Vector3::zero);
  // With a pool of one, the first child has to be the source that is playing.
  AudioSource* busy = pool->GetTransform().GetChild(0)->GetGameObject().GetComponent<AudioSource>();
  ASSERT_NE(busy, nullptr);
  // Stopped on the source itself, without telling the pool. One frame later it must be back
  // although the clip lasts 5 seconds, so the pool has to go by whether the source still plays and
  // not by the clip's length.
  busy->Stop();
  Step();
  EXPECT_EQ(pool->audioSources.size(), 1u);
}

TEST_F(SoundPoolTest, WithoutATemplateOrAClipNothingPlaysAndItSaysSoOnce) {
  engine::LogCapture capture;
  engine::GameObject* go = Make("Empty Pool");
  auto* pool = go->AddComponent<SoundPool>();
  pool->PlaySound(MakeClip("hit"), Vector3::zero);
  pool->PlaySound(MakeClip("hit2"), Vector3::zero);
  EXPECT_EQ(pool->PlayLoopSound(MakeClip("loop"), Vector3::zero), nullptr);
  // Two one-shots and one loop were asked for, and the three share a single warning.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("no audioSourcePrefab"));
  EXPECT_TRUE(Started().empty());

  // The empty pool above holds the instance. Without this reset the next pool would count as a
  // second one and remove itself.
  SoundPool::Instance = nullptr;
  SoundPool* real = MakePool(2);
  real->PlaySound(nullptr, Vector3::zero);
  EXPECT_EQ(real->audioSources.size(), 2u) << "no clip takes no source";
}

TEST_F(SoundPoolTest, ASecondPoolRemovesItselfAndAForeignSourceIsRefused) {
  SoundPool* first = MakePool(2, "First");
  MakePool(2, "Second");
  // The surplus pool gets a frame to disappear before it is looked for by name.
  Step();
  EXPECT_EQ(SoundPool::Instance.Get(), first);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);

  auto* stranger = Make("Radio")->AddComponent<AudioSource>();
  engine::LogCapture capture;
  // A refused source is neither queued nor switched off. Otherwise the pool could later play its
  // sounds through an object it does not own.
  first->ReturnAudioSource(stranger);
  EXPECT_EQ(first->audioSources.size(), 2u);
  EXPECT_TRUE(stranger->GetGameObject().ActiveSelf());
  EXPECT_TRUE(capture.Contains("is not one of its sources"));
}

TEST_F(SoundPoolTest, ASourceDestroyedWhileOutIsForgottenAndReplaced) {
  SoundPool* pool = MakePool(1);
  pool->PlaySound(MakeClip("long", 5.0f), Vector3::zero);
  engine::DestroyImmediate(&pool->GetTransform().GetChild(0)->GetGameObject());
  Step();
  // A destroyed source leaves the busy count but must not enter the idle list, where it would be
  // handed out again.
  EXPECT_EQ(pool->BusyOneShotCount(), 0u);
  EXPECT_TRUE(pool->audioSources.empty());
  pool->PlaySound(MakeClip("hit"), Vector3::zero);
  // The count covers every source ever made, so the destroyed one still counts and its replacement
  // makes two.
  EXPECT_EQ(pool->CreatedCount(), 2u);
}

}  // namespace
}  // namespace gametest
