// Delayed calls on components: scaled or real time, cancellable, and stopped
// with their component the way its routines are.

#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace engine;
using enginetest::WorldFixture;

namespace {

struct Caller : Component {
  std::vector<double> calledAt;  // game time of each call
  // The stamp is game time whichever clock runs the delay, so a Realtime call made at time scale 0
  // records the standing game time. The lambda holds a raw this, which relies on the call being
  // stopped when the component goes.
  CoroutineHandle After(float seconds, DelayClock clock = DelayClock::Scaled) {
    return CallAfter(
        seconds, [this] { calledAt.push_back(Time::GameTime()); }, clock);
  }
};

class DelayedCallTest : public WorldFixture {
 protected:
  Caller* MakeCaller() { return Make("Caller")->AddComponent<Caller>(); }
};

}  // namespace

TEST_F(DelayedCallTest, RunsOnceAfterTheDelayInGameTimeAndWaitsWhileTimeStands) {
  Caller* c = MakeCaller();
  CoroutineHandle handle = c->After(1.0f);
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_TRUE(c->HasDelayedCalls());
  // Stops just short of the delay, so the single Step below has to be the frame that makes the
  // call: 0.98 is too early, 1.0 is due.
  Simulate(0.98f);
  EXPECT_TRUE(c->calledAt.empty());
  Step();
  ASSERT_EQ(c->calledAt.size(), 1u);
  EXPECT_NEAR(c->calledAt[0], 1.0, 1e-4);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(c->HasDelayedCalls());
  Simulate(2.0f);
  EXPECT_EQ(c->calledAt.size(), 1u) << "a delayed call runs once";

  // Scaled: at time scale 0 it waits; real time goes on.
  Time::SetTimeScale(0.0f);
  c->After(0.5f);
  Caller* real = MakeCaller();
  real->After(0.5f, DelayClock::Realtime);
  Simulate(1.0f);
  EXPECT_EQ(c->calledAt.size(), 1u);
  EXPECT_EQ(real->calledAt.size(), 1u);
  Time::SetTimeScale(1.0f);
  // No scaled time passed while the scale was 0, so the whole 0.5 is still owed here, and 0.6
  // covers it.
  Simulate(0.6f);
  EXPECT_EQ(c->calledAt.size(), 2u);
}

TEST_F(DelayedCallTest, ZeroOrBadDelaysRunOnTheNextFrame) {
  // NaN is tried as well as a negative value because it fails every ordered comparison: a check
  // for delay <= 0 alone would not catch it.
  for (float delay : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Caller* c = MakeCaller();
    c->After(delay);
    EXPECT_TRUE(c->calledAt.empty()) << "never inside the call that schedules it";
    Step();
    EXPECT_EQ(c->calledAt.size(), 1u) << delay;
  }
}

TEST_F(DelayedCallTest, CancelledOneByOneOrAllTogetherWithoutStoppingRoutines) {
  struct Host : Caller {
    int ticks = 0;
    Routine Tick() {
      while (true) {
        ++ticks;
        co_await NextFrame();
      }
    }
  };
  auto* h = Make("Host")->AddComponent<Host>();
  h->StartCoroutine(h->Tick());
  CoroutineHandle first = h->After(0.1f);
  h->After(0.2f);
  h->CancelDelayedCall(first);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(h->HasDelayedCalls());
  h->CancelDelayedCalls();
  EXPECT_FALSE(h->HasDelayedCalls());
  // Taken after the cancels, so a higher count later can only come from frames run since then.
  const int ticks = h->ticks;
  Simulate(0.5f);
  EXPECT_TRUE(h->calledAt.empty());
  EXPECT_GT(h->ticks, ticks) << "the routine of the same component runs on";
}

TEST_F(DelayedCallTest, StopsWithTheObjectButNotWithTheComponentsEnabledFlag) {
  Caller* disabled = MakeCaller();
  disabled->After(0.1f);
  disabled->SetEnabled(false);
  Caller* hidden = MakeCaller();
  hidden->After(0.1f);
  hidden->GetGameObject().SetActive(false);
  Caller* destroyed = MakeCaller();
  destroyed->After(0.1f);
  // The component is gone before its 0.1 is up, and its calledAt can't be read afterwards. The
  // scheduler count of 0 below is what shows that its call went too.
  Destroy(destroyed);
  Simulate(0.5f);
  EXPECT_EQ(disabled->calledAt.size(), 1u) << "disabling only the component keeps it, as for routines";
  EXPECT_TRUE(hidden->calledAt.empty());
  hidden->GetGameObject().SetActive(true);
  Simulate(0.5f);
  EXPECT_TRUE(hidden->calledAt.empty()) << "a stopped call does not come back with the object";
  EXPECT_EQ(world->GetScheduler().Count(), 0u);

  // On an inactive object nothing is scheduled, and the log says why.
  hidden->GetGameObject().SetActive(false);
  LogCapture capture;
  EXPECT_FALSE(hidden->After(0.1f).IsRunning());
  EXPECT_FALSE(hidden->HasDelayedCalls());
  EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(DelayedCallTest, ACallMayDestroyItsOwnComponentOrScheduleTheNext) {
  struct Retrier : Component {
    int attempts = 0;
    void Attempt() {
      ++attempts;
      if (attempts < 3) {
        CallAfter(0.1f, [this] { Attempt(); });
      } else {
        // Reached on the third attempt, about 0.3 in. The component dies while its own call is
        // still running, so nothing after this line may touch a member.
        DestroyImmediate(this);
      }
    }
  };
  auto* r = Make("Retrier")->AddComponent<Retrier>();
  // The raw pointer dangles once the third attempt has run, so the end of the component is read
  // through this handle.
  Ref<Retrier> ref = r;
  r->CallAfter(0.1f, [r] { r->Attempt(); });
  Simulate(1.0f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world->GetScheduler().Count(), 0u);
}
