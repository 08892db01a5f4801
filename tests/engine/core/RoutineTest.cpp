/*
 * Tests when a coroutine runs, what wakes it from each kind of wait, and what stops it. Host
 * supplies small routines that leave their trace in its journal or tick count; a test starts one
 * on a component, moves the world on with Step or Simulate, and compares the trace. The first
 * segment runs inside StartCoroutine, so the expected counts include work done before any frame. A
 * routine's life is tied to the component it was started on, not to the one whose method it is.
 */
#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::WorldFixture;

namespace {

struct Host : Component {
  Journal journal;
  int ticks = 0;

  Routine Timed(float seconds) {
    journal.Add("begin");
    co_await WaitForSeconds(seconds);
    journal.Add("after " + std::to_string(Time::FrameCount()));
  }
  Routine Realtime(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    journal.Add("real");
  }
  Routine Ticker() {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine Child() {
    journal.Add("child begin");
    co_await NextFrame();
    journal.Add("child end");
  }
  Routine Parent() {
    journal.Add("parent begin");
    co_await Child();
    journal.Add("parent end");
  }
  Routine EndOfFrameThenFixed() {
    co_await WaitForEndOfFrame();
    journal.Add("end of frame " + std::to_string(Time::FrameCount()));
    co_await WaitForFixedUpdate();
    journal.Add(Time::InFixedStep() ? "fixed (in step)" : "fixed (outside)");
  }
  Routine Until(bool* flag) {
    // The routine reads the caller's flag through the pointer on each poll, so the flag must
    // outlive the wait.
    co_await WaitUntil([flag] { return *flag; });
    journal.Add("flag seen");
  }
  Routine StopsItself() {
    journal.Add("before");
    // Stopping does not cut the body short: it runs on to its next co_await, suspends there and is
    // not resumed.
    StopAllCoroutines();
    co_await NextFrame();
    journal.Add("never");
  }
};

}  // namespace

TEST_F(WorldFixture, FirstSegmentRunsInsideStartCoroutine) {
  Host* host = Make("Host")->AddComponent<Host>();
  host->StartCoroutine(host->Timed(1.0f));
  EXPECT_EQ(host->journal.lines, (std::vector<std::string>{"begin"}));
}

TEST_F(WorldFixture, WaitForSecondsResumesOnTheFrameTheTimeIsReached) {
  Host* host = Make("Host")->AddComponent<Host>();
  // Binary fractions keep the sums exact.
  host->StartCoroutine(host->Timed(0.125f));    // started before frame 0
  for (int i = 0; i < 3; ++i) Step(1.0f / 32);  // game time 0.09375
  EXPECT_EQ(host->journal.lines.size(), 1u);
  Step(1.0f / 32);  // frame 3 reaches 0.125
  ASSERT_EQ(host->journal.lines.size(), 2u);
  // Frames are numbered from 0, so the fourth Step is frame 3, and 4 × 1/32 = 0.125 meets the wait
  // exactly.
  EXPECT_EQ(host->journal.lines[1], "after 3");
}

TEST_F(WorldFixture, ZeroSecondWaitStillWaitsOneFrame) {
  Host* host = Make("Host")->AddComponent<Host>();
  Step();
  host->StartCoroutine(host->Timed(0.0f));
  EXPECT_EQ(host->journal.lines.size(), 1u);
  Step();
  EXPECT_EQ(host->journal.lines.size(), 2u);
}

TEST_F(WorldFixture, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  Host* host = Make("Host")->AddComponent<Host>();
  Time::SetTimeScale(0.0f);
  host->StartCoroutine(host->Timed(0.5f));
  host->StartCoroutine(host->Realtime(0.5f));
  Simulate(2.0f);
  EXPECT_EQ(host->journal.Count("real"), 1u);
  // The two lines are the "begin" of Timed and the "real" of Realtime, which writes nothing before
  // its wait.
  EXPECT_EQ(host->journal.lines.size(), 2u) << "the scaled wait must not end at time scale 0";
  Time::SetTimeScale(1.0f);
  Simulate(0.52f);
  EXPECT_EQ(host->journal.lines.size(), 3u);
}

TEST_F(WorldFixture, NestedRoutineResumesItsParentWhenItEnds) {
  Host* host = Make("Host")->AddComponent<Host>();
  host->StartCoroutine(host->Parent());
  EXPECT_EQ(host->journal.lines, (std::vector<std::string>{"parent begin", "child begin"}));
  // One Step finishes both: the child gets past its NextFrame and ends, and the parent carries on
  // in the same frame without waiting for another.
  Step();
  EXPECT_EQ(host->journal.lines, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(WorldFixture, EndOfFrameAndFixedStepWaits) {
  Host* host = Make("Host")->AddComponent<Host>();
  host->StartCoroutine(host->EndOfFrameThenFixed());
  Step();
  ASSERT_EQ(host->journal.lines.size(), 1u);
  EXPECT_EQ(host->journal.lines[0], "end of frame 0");
  // The fixed wait begins at the end of frame 0, after that frame's fixed steps, so it takes
  // another Step to meet one.
  Step();
  ASSERT_EQ(host->journal.lines.size(), 2u);
  EXPECT_EQ(host->journal.lines[1], "fixed (in step)");
}

TEST_F(WorldFixture, WaitUntilPolls) {
  Host* host = Make("Host")->AddComponent<Host>();
  bool flag = false;
  host->StartCoroutine(host->Until(&flag));
  Steps(3);
  EXPECT_EQ(host->journal.Count("flag seen"), 0u);
  flag = true;
  Step();
  EXPECT_EQ(host->journal.Count("flag seen"), 1u);
}

TEST_F(WorldFixture, StopByHandleAndOnDeactivateAndOnDestroy) {
  GameObject* go = Make("Host");
  Host* host = go->AddComponent<Host>();
  CoroutineHandle a = host->StartCoroutine(host->Ticker());
  Steps(3);
  // One tick inside StartCoroutine plus one for each of the 3 steps.
  EXPECT_EQ(host->ticks, 4);
  EXPECT_TRUE(a.IsRunning());
  host->StopCoroutine(a);
  EXPECT_FALSE(a.IsRunning());
  Steps(2);
  EXPECT_EQ(host->ticks, 4);

  CoroutineHandle b = host->StartCoroutine(host->Ticker());
  go->SetActive(false);
  EXPECT_FALSE(b.IsRunning()) << "deactivating the host stops its routines";
  go->SetActive(true);
  Steps(2);
  // The second routine added just its first tick, 4 + 1. Switching the host back on does not
  // revive what deactivation stopped.
  EXPECT_EQ(host->ticks, 5);

  CoroutineHandle c = host->StartCoroutine(host->Ticker());
  Destroy(go);
  Step();
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(WorldFixture, DisablingTheComponentKeepsItsRoutines) {
  Host* host = Make("Host")->AddComponent<Host>();
  CoroutineHandle h = host->StartCoroutine(host->Ticker());
  host->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_EQ(host->ticks, 3);
}

TEST_F(WorldFixture, RoutineMayStopItselfWhileRunning) {
  Host* host = Make("Host")->AddComponent<Host>();
  host->StartCoroutine(host->StopsItself());
  Steps(2);
  EXPECT_EQ(host->journal.lines, (std::vector<std::string>{"before"}));
  EXPECT_EQ(world->GetScheduler().Count(), 0u);
}

TEST_F(WorldFixture, RoutineStartedOnInactiveHostIsRefused) {
  GameObject* go = Make("Sleeper");
  Host* host = go->AddComponent<Host>();
  go->SetActive(false);
  CoroutineHandle h = host->StartCoroutine(host->Ticker());
  EXPECT_FALSE(h.IsRunning());
  // A refused routine does not even run its first segment, which would have made this 1.
  EXPECT_EQ(host->ticks, 0);
}

TEST_F(WorldFixture, RoutineHostedOnAnotherComponentStopsWithThatHost) {
  GameObject* targetObject = Make("Target");
  Host* target = targetObject->AddComponent<Host>();
  Host* attacker = Make("Attacker")->AddComponent<Host>();
  // The body is a method of attacker, but target hosts it, so switching off target ends it while
  // attacker stays active.
  CoroutineHandle h = target->StartCoroutine(attacker->Ticker());
  Step();
  EXPECT_TRUE(h.IsRunning());
  targetObject->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(WorldFixture, RepeatingOneSecondWaitDoesNotDriftAtFixedStepFrames) {
  struct Clock : Component {
    int ticks = 0;
    Routine Tick() {
      while (true) {
        co_await WaitForSeconds(1.0f);
        ++ticks;
      }
    }
  };
  Clock* clock = Make("Clock")->AddComponent<Clock>();
  clock->StartCoroutine(clock->Tick());
  // This is 3000 frames, 50 to each wait. If rounding made each wait end one frame late, it would
  // take 51 frames, and only 58 ticks would fit.
  Simulate(60.0f, 0.02f);
  EXPECT_EQ(clock->ticks, 60);
}
