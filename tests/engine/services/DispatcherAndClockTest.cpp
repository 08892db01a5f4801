/*
 * Checks the two pieces that decide when service callbacks run: a dispatcher that holds posted
 * tasks until Drain is called, and a clock whose timers fire only inside Advance. Both run
 * callbacks on the calling thread, and both let a callback add more work. They differ in when that
 * work runs: a task posted during a drain waits for the next one, while a timer falling due within
 * the current advance still fires in it.
 */
#include "engine/core/Log.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/ServiceClock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainThreadDispatcher, DrainRunsInPostOrderAndRepostsWaitForTheNextDrain) {
  MainThreadDispatcher dispatcher;
  std::vector<std::string> ran;
  dispatcher.Post([&] { ran.push_back("a"); });
  // This task posts another while the drain is running. Leaving it for the next drain keeps a task
  // that reposts itself from holding Drain in an endless loop.
  dispatcher.Post([&] {
    ran.push_back("b");
    dispatcher.Post([&] { ran.push_back("posted by b"); });
  });
  dispatcher.Post([&] { ran.push_back("c"); });

  EXPECT_EQ(dispatcher.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(dispatcher.PendingCount(), 1u);
  EXPECT_EQ(dispatcher.Drain(), 1u);
  EXPECT_EQ(ran.back(), "posted by b");
  EXPECT_EQ(dispatcher.Drain(), 0u);
}

TEST(MainThreadDispatcher, PostsFromManyThreadsAllRunOnTheDrainingThreadInEachThreadsOrder) {
  MainThreadDispatcher dispatcher;
  constexpr int kThreads = 4;
  constexpr int kPosts = 500;
  // These vectors need no lock: the worker threads only post, and the tasks that write here run
  // inside Drain, after the workers have been joined.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread::id> runners;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        // t and i are copied because both loop variables are gone by the time the task runs.
        dispatcher.Post([&, t, i] {
          seen[t].push_back(i);
          runners.push_back(std::this_thread::get_id());
        });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Joining first makes the count exact: 4 threads times 500 posts is 2000 tasks. Order is checked
  // per thread only, since posts of different threads may interleave freely.
  EXPECT_EQ(dispatcher.Drain(), static_cast<size_t>(kThreads * kPosts));
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
  }
  for (auto id : runners) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ServiceClock, TimersRunInDueOrderThenSchedulingOrderAndSeeTheirOwnDueTime) {
  ServiceClock clock;
  std::vector<std::pair<std::string, double>> ran;
  // The name is captured by value because the returned closure outlives this call; ran and clock
  // outlive the timers and are captured by reference.
  auto record = [&](std::string name) { return [&ran, &clock, name] { ran.emplace_back(name, clock.Now()); }; };
  clock.ScheduleAfter(2.0, record("late"));
  clock.ScheduleAfter(1.0, record("first at 1"));
  clock.ScheduleAfter(1.0, record("second at 1"));
  // At 0.5 this schedules a timer for 0.5 + 0.25 = 0.75, which must run before the two already
  // waiting at 1.0, although it was added last.
  clock.ScheduleAfter(0.5, [&] {
    ran.emplace_back("half", clock.Now());
    clock.ScheduleAfter(0.25, record("chained"));  // due inside the same advance
  });

  clock.Advance(1.5);
  EXPECT_EQ(ran, (std::vector<std::pair<std::string, double>>{
                     {"half", 0.5}, {"chained", 0.75}, {"first at 1", 1.0}, {"second at 1", 1.0}}));
  // Callbacks saw their own due times, yet the clock still ends at the full 1.5.
  EXPECT_DOUBLE_EQ(clock.Now(), 1.5);
  EXPECT_EQ(clock.PendingCount(), 1u);
  EXPECT_DOUBLE_EQ(clock.NextDueTime(), 2.0);
}

TEST(ServiceClock, LatencyIsReachedExactlyAndByFloatFrameSums) {
  ServiceClock clock;
  int fired = 0;
  clock.ScheduleAfter(1.0, [&] { ++fired; });
  clock.Advance(0.999999);
  EXPECT_EQ(fired, 0);
  clock.Advance(0.000001);
  EXPECT_EQ(fired, 1);

  ServiceClock frames;
  frames.ScheduleAfter(1.0, [&] { ++fired; });
  // The float nearest to 1/60 is not exact, so sixty of them do not sum to precisely 1.0; the
  // timer must still fire on the sixtieth frame. fired starts at 1 here, left by the first clock.
  const float frame = 1.0f / 60.0f;
  for (int i = 0; i < 59; ++i) frames.Advance(frame);
  EXPECT_EQ(fired, 1) << "not yet after 59 frames";
  frames.Advance(frame);
  EXPECT_EQ(fired, 2) << "sixty float frames make the second";
}

TEST(ServiceClock, CancelAndCancelAllStopTimersOfOneOwner) {
  ServiceClock clock;
  int a = 0, b = 0;
  // Owners are told apart by address, so two variables with equal values are still different
  // owners.
  const int ownerA = 0, ownerB = 0;
  const auto single = clock.ScheduleAfter(
      1.0, [&] { a += 100; }, &ownerA);
  clock.ScheduleAfter(
      1.0, [&] { ++a; }, &ownerA);
  clock.ScheduleAfter(
      2.0, [&] { ++a; }, &ownerA);
  clock.ScheduleAfter(
      1.0, [&] { ++b; }, &ownerB);
  // The second Cancel returns false because the timer is already gone. Had it run anyway, a would
  // show the extra 100.
  EXPECT_TRUE(clock.Cancel(single));
  EXPECT_FALSE(clock.Cancel(single));
  clock.Advance(1.0);
  // One timer of ownerA has fired by now, giving a = 1. The one due at 2.0 is dropped here, so the
  // next advance must not raise a to 2.
  clock.CancelAll(&ownerA);
  clock.Advance(5.0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(clock.PendingCount(), 0u);
}

TEST(ServiceClock, BadAdvancesAreIgnoredWithAWarning) {
  ServiceClock clock;
  LogCapture capture;
  clock.Advance(-1.0);
  // NaN compares false with everything, so a plain test for negative values would let it through
  // and spoil the time for good.
  clock.Advance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(clock.Now(), 0.0);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine
