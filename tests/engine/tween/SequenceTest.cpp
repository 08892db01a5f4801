/*
 * Builds sequences out of tweens, intervals and callbacks, then advances the world in fixed frames
 * and checks positions and the order of logged notes. The tweens act on one shared target
 * transform, and callbacks made by Note append to the fixture's log. Steps of 0.25 are exact in
 * binary, so their sums land exactly on the ends of legs and on callback times.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order: the world must exist before the object is created,
  // and the object before its transform is read.
  World world;
  GameObject* go = GameObject::Create("target");
  Transform& t = go->GetTransform();
  std::vector<std::string> log;
  float X() const { return t.GetLocalPosition().x; }
  // The returned callback captures the fixture pointer, so it must not run after the fixture is
  // gone. The text is copied into it.
  std::function<void()> Note(std::string s) {
    return [this, s] { log.push_back(s); };
  }
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksInTimeOrder) {
  Sequence s = Tweens::NewSequence();
  TweenHandle a = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  a.SetEase(Ease::Linear).OnComplete(Note("a done"));
  TweenHandle b = Tweens::Scale(t, 2.0f, 1.0f);
  b.SetEase(Ease::Linear);
  TweenHandle c = Tweens::LocalMoveX(t, 0.0f, 0.5f);  // starts where a ended
  c.SetEase(Ease::Linear);
  // Timeline: a and b share 0 to 1, since Join uses the start of the last appended tween. c takes
  // 1 to 1.5 and "end" sits at 1.5. The callback at 0.5 does not move the append point.
  s.Append(a).Join(b).InsertCallback(0.5f, Note("half")).Append(c).AppendCallback(Note("end"));
  // Added last but placed at time 0, so it is logged first: order follows time, not the order of
  // the calls.
  s.InsertCallback(0.0f, Note("start"));
  s.OnComplete(Note("seq done"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);  // the children play inside the sequence

  world.Frame(0.25f);
  EXPECT_NEAR(X(), 25.0f, 1e-4f);
  EXPECT_NEAR(t.GetLocalScale().x, 1.25f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  world.Frame(0.25f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "a done"}));
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 50.0f, 1e-4f);
  // At 1.5 the callback on the timeline's end runs before the sequence's own OnComplete.
  world.Frame(0.25f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "a done", "end", "seq done"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(a.IsActive());
}

TEST_F(SequenceTest, InsertAtTimeAndInterval) {
  Sequence s = Tweens::NewSequence();
  // The interval covers 0 to 1 and the inserted tween 0.5 to 1.5, so the duration is the later of
  // the two ends.
  s.AppendInterval(1.0f).Insert(0.5f, Tweens::LocalMoveX(t, 100.0f, 1.0f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_EQ(X(), 0.0f);
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 25.0f, 1e-4f);
}

TEST_F(SequenceTest, KillStopsChildrenWhereTheyAre) {
  Sequence s = Tweens::NewSequence();
  int childKills = 0;
  TweenHandle a = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  a.SetEase(Ease::Linear).OnKill([&] { ++childKills; }).OnComplete(Note("a done"));
  s.Insert(0.0f, a).OnComplete(Note("seq done"));
  world.Frame(0.25f);
  // Killing the sequence fires the child's OnKill once but neither OnComplete, and X stays at the
  // 25 reached after a quarter of the move.
  s.Kill();
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 25.0f, 1e-4f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(childKills, 1);
  EXPECT_FALSE(a.IsActive());
}

TEST_F(SequenceTest, ChildControlsAreRefusedInsideASequence) {
  Sequence s = Tweens::NewSequence();
  TweenHandle a = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  s.Append(a);
  a.Kill();
  EXPECT_TRUE(a.IsActive());
  // A tween can only join one sequence, and only before it starts.
  Sequence other = Tweens::NewSequence();
  // The refused append leaves the second sequence empty, hence its duration of 0.
  other.Append(a);
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRefireCallbacks) {
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(t, 100.0f, 1.0f).SetEase(Ease::Linear)).InsertCallback(0.0f, Note("leg"));
  int steps = 0;
  s.SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
  // Five frames are one whole leg plus 0.25. X has gone back to 0 and reached 25 again, one leg
  // has ended, and the callback at time 0 has run once per started leg, so twice.
  for (int i = 0; i < 5; ++i) world.Frame(0.25f);  // 1.25
  EXPECT_NEAR(X(), 25.0f, 1e-4f);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, YoyoPlaysChildrenBackwards) {
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(t, 100.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  // The first leg ends at 1.0 with X at 100. Half of the way back gives 50 at 1.5.
  for (int i = 0; i < 6; ++i) world.Frame(0.25f);  // 1.5
  EXPECT_NEAR(X(), 50.0f, 1e-4f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 0.0f, 1e-4f);
  EXPECT_FALSE(s.IsActive());
}

// The sequence must be assigned before Wait is started, because the routine awaits whatever this
// member holds.
struct Waiter : Component {
  Sequence sequence;
  bool resumed = false;
  Routine Wait() {
    co_await sequence.WaitForCompletion();
    resumed = true;
  }
};

TEST_F(SequenceTest, RoutineAwaitsCompletionOrKill) {
  auto* waiter = go->AddComponent<Waiter>();
  waiter->sequence = Tweens::NewSequence();
  waiter->sequence.Append(Tweens::LocalMoveX(t, 100.0f, 0.5f));
  waiter->StartCoroutine(waiter->Wait());
  world.Frame(0.25f);
  EXPECT_FALSE(waiter->resumed);
  world.Frame(0.25f);  // completes after this frame's routines ran
  world.Frame(0.25f);
  EXPECT_TRUE(waiter->resumed);

  auto* second = go->AddComponent<Waiter>();
  second->sequence = Tweens::NewSequence();
  // Five seconds cannot elapse in the two frames below, so the kill is what wakes the routine.
  second->sequence.Append(Tweens::LocalMoveX(t, 0.0f, 5.0f));
  second->StartCoroutine(second->Wait());
  world.Frame(0.25f);
  second->sequence.Kill();
  world.Frame(0.25f);
  EXPECT_TRUE(second->resumed);
}

TEST_F(SequenceTest, CallbackKillingItsOwnSequenceIsSafe) {
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(t, 100.0f, 1.0f).SetEase(Ease::Linear));
  s.InsertCallback(0.25f, [&] { s.Kill(); });
  s.InsertCallback(0.5f, Note("never"));
  // One frame spans both callback times. The kill at 0.25 must stop the rest of that same step, or
  // "never" would be logged.
  world.Frame(0.5f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(log.empty());
  world.Frame(0.25f);
}

}  // namespace
