/*
 * Drives an Animator frame by frame through the world and checks which state it is in, how far
 * along it is and what it calls on the way. Parameter setters only store values; the next step
 * decides the transitions, moves time on, fires clip events and runs state hooks. Play, the
 * cross-fades and a controller swap take effect at once, without a step. The fixture gives every
 * test a fresh object with the Hero controller.
 */
#include "support/WorldFixture.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::WorldFixture;

namespace {

// Idle (loop, 1 s) -> Run when Speed > 0.1; Run -> Idle when Speed < 0.1;
// Attack (no loop, 1 s) -> Idle at exit time 0.85; any state -> Hit on the
// trigger; Hit (0.5 s, no loop) -> Idle at its end.
constexpr const char* kController = R"({
  "name": "Hero",
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "bool"},
                 {"name": "Hit", "type": "trigger"}, {"name": "Combo", "type": "int", "default": 1}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "length": 1, "tag": "Calm",
     "events": [{"time": 0.25, "function": "Step", "int": 7}],
     "transitions": [{"to": "Run", "duration": 0,
                      "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]},
    {"name": "Run", "length": 0.5,
     "transitions": [{"to": "Idle", "duration": 0.2,
                      "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}]},
    {"name": "Attack", "length": 1, "loop": false,
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 0.85, "duration": 0}]},
    {"name": "Hit", "length": 0.5, "loop": false,
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]}],
    "anyStateTransitions": [{"to": "Hit", "canTransitionToSelf": false, "duration": 0,
                             "conditions": [{"parameter": "Hit", "mode": "Trigger"}]}]}]
})";

// Shares the name Speed with kController but with a default of 3, and has no Combo, so a swap
// shows whether the parameters were rebuilt. Sit is listed second, so starting there shows that
// defaultState decides and not the list order.
constexpr const char* kOther = R"({
  "name": "Boat",
  "parameters": [{"name": "Speed", "type": "float", "default": 3}, {"name": "Row", "type": "bool", "default": true}],
  "layers": [{"defaultState": "Sit", "states": [{"name": "Stand"}, {"name": "Sit", "behaviours": ["TestEnterCounter"]}]}]
})";

class AnimatorTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto result = AnimatorController::LoadFromJson(kController, "hero.json");
    ASSERT_TRUE(result.Ok()) << result.Error();
    controller = std::move(result).Value();
    go = Make("Hero");
    animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
  }
  // The controller goes last, so it is still there for whatever the base TearDown runs.
  void TearDown() override {
    WorldFixture::TearDown();
    controller.reset();
  }
  // During a blend this is still the state being left; the target is read through
  // GetNextAnimatorStateInfo.
  bool Current(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

  // The fixture owns the controller; the animator is handed a plain pointer, so the controller has
  // to outlive its use there.
  std::unique_ptr<AnimatorController> controller;
  GameObject* go = nullptr;
  Animator* animator = nullptr;
};

// No step is taken: assigning the controller already puts the animator in its default state.
// IsName accepts both the short name and the full path.
TEST_F(AnimatorTest, StartsInDefaultStateWithDefaults) {
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_TRUE(info.IsTag("Calm"));
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(animator->GetInteger("Combo"), 1);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).valid);
}

TEST_F(AnimatorTest, ConditionTransitionFiresOnTheNextAnimatorStep) {
  Step(0.1f);
  EXPECT_TRUE(Current("Idle"));
  animator->SetFloat(Animator::StringToHash("Speed"), 0.5f);
  EXPECT_TRUE(Current("Idle"));  // decided by the system after Update, not inside SetFloat
  Step(0.1f);
  EXPECT_TRUE(Current("Run"));
  // The step that fires the transition leaves the new state at time 0; its clip moves from the
  // following step on.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  Step(0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);  // 0.1 s of a 0.5 s clip
}

// Eight steps reach 0.8, and the ninth crosses 0.85 on its way to 0.9.
TEST_F(AnimatorTest, ExitTimeTransitionLeavesAtTheExitTime) {
  animator->Play("Attack");
  for (int i = 0; i < 8; ++i) Step(0.1f);
  EXPECT_TRUE(Current("Attack")) << "0.8 < 0.85";
  Step(0.1f);
  EXPECT_TRUE(Current("Idle"));
}

// The firing step starts the blend at progress 0. The next one brings it to 0.1 / 0.2 = 0.5 and
// the third ends it. Idle's clip already runs during the blend, so it stands at 0.2 s of its 1 s
// when it becomes current.
TEST_F(AnimatorTest, ConditionalCrossFadeBlendsForItsDuration) {
  animator->SetFloat("Speed", 1.0f);
  Step(0.1f);
  ASSERT_TRUE(Current("Run"));
  animator->SetFloat("Speed", 0.0f);
  Step(0.1f);  // Run -> Idle over 0.2 s starts
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(Current("Run"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
  Step(0.1f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_NEAR(animator->GetTransitionProgress(0), 0.5f, 1e-4f);
  Step(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Current("Idle"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

// The duration is in seconds and the blend starts with the call, so the first step already counts:
// 0.1 and 0.2 are short of 0.25, and the third step passes it. Attack has run since the call and
// stands at 0.3 s of 1 s, so the time past the blend's end is not lost.
TEST_F(AnimatorTest, CrossFadeInFixedTimeTiming) {
  animator->CrossFadeInFixedTime("Attack", 0.25f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Attack"));
  Step(0.1f);
  Step(0.1f);
  EXPECT_TRUE(animator->IsInTransition(0)) << "0.2 s of 0.25 s";
  EXPECT_TRUE(Current("Idle"));
  Step(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Current("Attack"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
}

// The duration is a fraction of the current state's length: 0.5 of 1 s is 0.5 s, so the blend
// still runs after four steps and is over after five.
TEST_F(AnimatorTest, NormalizedCrossFadeUsesTheSourceLength) {
  animator->CrossFade("Attack", 0.5f);  // half of Idle's 1 s
  for (int i = 0; i < 4; ++i) Step(0.1f);
  EXPECT_TRUE(animator->IsInTransition(0));
  Step(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Current("Attack"));
}

TEST_F(AnimatorTest, PlayIsImmediateAndKeepsTimeWhenAlreadyPlaying) {
  animator->Play("Attack");
  EXPECT_TRUE(Current("Attack"));
  Step(0.1f);
  Step(0.1f);
  animator->Play("Attack");  // already playing: nothing happens
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
  animator->Play("Attack", 0, 0.0f);  // an explicit time restarts
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Layer -1 names no particular layer; the state is found by its hash, and the start time is a
  // fraction of the clip.
  animator->Play(Animator::StringToHash("Hit"), -1, 0.5f);
  EXPECT_TRUE(Current("Hit"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

// The blend's target is dropped along with it: the animator ends up in Attack, not Run.
TEST_F(AnimatorTest, PlayCancelsARunningBlend) {
  animator->CrossFadeInFixedTime("Run", 1.0f);
  animator->Play("Attack");
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(Current("Attack"));
}

// A trigger reads as a bool that stays true until a transition uses it up.
TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFires) {
  animator->SetTrigger("Hit");
  EXPECT_TRUE(animator->GetBool("Hit"));
  Step(0.1f);
  EXPECT_TRUE(Current("Hit"));
  EXPECT_FALSE(animator->GetBool("Hit"));
  // While in Hit the any-state transition may not restart Hit: the trigger waits.
  animator->SetTrigger("Hit");
  Step(0.1f);
  EXPECT_TRUE(Current("Hit"));
  EXPECT_TRUE(animator->GetBool("Hit"));
  // Left set, the waiting trigger could fire the any-state transition again as soon as Hit gives
  // way to Idle.
  animator->ResetTrigger("Hit");
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_TRUE(Current("Idle"));
}

// The damping time and the frame time are passed in, so no world step is needed. The 100 calls of
// 0.02 s make 2 s, twenty times the damping time of 0.1 s, enough to come within 0.001 of the
// target.
TEST_F(AnimatorTest, DampedSetFloatConvergesWithoutOvershoot) {
  const int id = Animator::StringToHash("Speed");
  float previous = 0.0f;
  for (int i = 0; i < 100; ++i) {
    animator->SetFloat(id, 1.0f, 0.1f, 0.02f);
    const float now = animator->GetFloat(id);
    EXPECT_GE(now, previous);
    EXPECT_LE(now, 1.0f);
    previous = now;
  }
  EXPECT_NEAR(previous, 1.0f, 1e-3f);
  animator->SetFloat(id, 0.25f, 0.0f, 0.02f);  // no damping time: set at once
  EXPECT_FLOAT_EQ(animator->GetFloat(id), 0.25f);
}

class EventRecorder : public Component, public IAnimationEventReceiver {
 public:
  std::vector<double> times;
  int lastInt = 0;
  // The return value says whether the event was taken; false leaves it unhandled by this
  // component.
  bool OnAnimationEvent(const AnimationEvent& event) override {
    if (event.functionName != "Step") return false;
    times.push_back(Time::GameTime());
    lastInt = event.intParameter;
    return true;
  }
};

// A receiver component and a receiver added by name both get the same event: each counts three, so
// neither keeps it from the other.
TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTime) {
  auto* recorder = go->AddComponent<EventRecorder>();
  int tableCalls = 0;
  animator->AddEventReceiver("Step", [&](const AnimationEvent& e) {
    ++tableCalls;
    EXPECT_EQ(e.stateName, "Idle");
  });
  for (int i = 0; i < 25; ++i) Step(0.1f);
  // Idle loops every second; the event at 0.25 s falls in the frames ending at 0.3, 1.3 and 2.3 s.
  ASSERT_EQ(recorder->times.size(), 3u);
  EXPECT_NEAR(recorder->times[0], 0.3, 1e-4);
  EXPECT_NEAR(recorder->times[1], 1.3, 1e-4);
  EXPECT_NEAR(recorder->times[2], 2.3, 1e-4);
  EXPECT_EQ(recorder->lastInt, 7);
  EXPECT_EQ(tableCalls, 3);
}

// The event fires three times in these 2.5 s, as in the test above, but the missing receiver is
// reported only the first time.
TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
  LogCapture capture;
  for (int i = 0; i < 25; ++i) Step(0.1f);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("animation event 'Step'"));
}

// Returning true marks the event as handled, which is why no warning follows.
TEST_F(AnimatorTest, EventResolverTakesWhatNothingElseDoes) {
  int resolved = 0;
  Animator::SetEventResolver([&](GameObject& target, const AnimationEvent& e) {
    EXPECT_EQ(&target, go);
    if (e.functionName == "Step") ++resolved;
    return true;
  });
  LogCapture capture;
  for (int i = 0; i < 5; ++i) Step(0.1f);
  // The resolver is static and captures this test's locals by reference, so it must be gone before
  // they are.
  Animator::SetEventResolver(nullptr);
  EXPECT_EQ(resolved, 1);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

// One instance can serve several states, so each line takes the state's name from the info passed
// in and not from the hook.
class HookJournal : public StateMachineBehaviour {
 public:
  explicit HookJournal(Journal& j) : journal(j) {}
  Journal& journal;
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { journal.Add(Name(s) + ".enter"); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { journal.Add(Name(s) + ".update"); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { journal.Add(Name(s) + ".exit"); }
  static std::string Name(const AnimatorStateInfo& s) {
    return s.IsName("Run") ? "Run" : s.IsName("Idle") ? "Idle" : "?";
  }
};

// The target is entered when a blend starts and the source is left when it ends; between the two
// both update, source first. With a zero-length blend it all falls in one step, enter still before
// exit. Idle is already current when its hook is added, so no "Idle.enter" comes first.
TEST_F(AnimatorTest, StateHooksRunEnterUpdateExitInOrder) {
  Journal journal;
  auto hook = std::make_shared<HookJournal>(journal);
  animator->AddStateBehaviour("Run", hook);
  animator->AddStateBehaviour("Idle", hook);
  animator->SetFloat("Speed", 1.0f);
  Step(0.1f);  // Idle -> Run at once
  Step(0.1f);
  animator->SetFloat("Speed", 0.0f);
  Step(0.1f);  // Run -> Idle over 0.2 s: both update
  Step(0.1f);
  Step(0.1f);  // blend ends
  const std::vector<std::string> expected = {
      "Run.enter",  "Idle.exit",   "Run.update",   // first step: the zero-length blend
      "Run.update",                                // second step
      "Idle.enter", "Run.update",  "Idle.update",  // blend starts
      "Run.update", "Idle.update",                 // blending
      "Run.exit",   "Idle.update"};                // blend ends
  EXPECT_EQ(journal.lines, expected);
}

class NumberedHook : public StateMachineBehaviour {
 public:
  NumberedHook(Journal& j, int n) : journal(j), number(n) {}
  Journal& journal;
  int number;
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { journal.Add(std::to_string(number)); }
};

TEST_F(AnimatorTest, EveryHookOfAStateRunsInOrderHoweverMany) {
  for (int count : {1, 4, 5, 9}) {
    SCOPED_TRACE(count);
    Journal journal;
    GameObject* go = Make("Hooked" + std::to_string(count));
    auto* hooked = go->AddComponent<Animator>();
    hooked->SetRuntimeAnimatorController(animator->GetRuntimeAnimatorController());
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
      hooked->AddStateBehaviour("Idle", std::make_shared<NumberedHook>(journal, i));
      expected.push_back(std::to_string(i));
    }
    hooked->AddStateBehaviour("Run", std::make_shared<NumberedHook>(journal, 99));  // another state's: not run
    Step(0.1f);
    EXPECT_EQ(journal.lines, expected);
    // The journal dies with the round while the object stays in the world, so the object has to
    // stop stepping first.
    go->SetActive(false);  // its hooks write to this round's journal only
  }
}

// Changes state from inside the update hook of the state that is running, so the animator has to
// cope with its current state changing under it.
class JumpToIdle : public StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) override {
    if (animator.GetFloat("Speed") > 0.01f) animator.Play("Idle");
  }
};

TEST_F(AnimatorTest, HookMayPlayAnotherState) {
  animator->AddStateBehaviour("Attack", std::make_shared<JumpToIdle>());
  animator->Play("Attack");
  Step(0.1f);
  EXPECT_TRUE(Current("Attack"));
  // 0.05 is above the hook's limit of 0.01 but below the 0.1 that would take Idle on to Run.
  animator->SetFloat("Speed", 0.05f);
  Step(0.1f);
  EXPECT_TRUE(Current("Idle"));
}

// Warnings are counted by name and not by call: three uses of Nowhere give one, three of Missing
// give one, and the type mismatch gives the third. A failed Play or cross-fade leaves the current
// state alone, and a missing float reads as 0.
TEST_F(AnimatorTest, MissingStateOrParameterWarnsOncePerName) {
  LogCapture capture;
  animator->Play("Nowhere");
  animator->Play("Nowhere");
  animator->CrossFadeInFixedTime("Nowhere", 0.1f);
  animator->SetFloat("Missing", 1.0f);
  animator->SetFloat("Missing", 2.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.0f);
  animator->SetBool("Speed", true);  // wrong type
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(capture.Contains("no state 'Nowhere'"));
  EXPECT_TRUE(capture.Contains("no parameter 'Missing'"));
  EXPECT_TRUE(capture.Contains("is a float, not a bool"));
  EXPECT_TRUE(Current("Idle"));
}

TEST_F(AnimatorTest, WithoutControllerNothingHappensButAWarning) {
  GameObject* other = Make("Bare");
  auto* bare = other->AddComponent<Animator>();
  LogCapture capture;
  bare->SetFloat("Speed", 1.0f);
  bare->Play("Idle");
  Step(0.1f);
  EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).valid);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

// Global because the registered factory makes the behaviour, which leaves the test no instance to
// ask.
int g_sitEnters = 0;
class TestEnterCounter : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++g_sitEnters; }
};

TEST_F(AnimatorTest, ControllerSwapRebuildsParametersAndState) {
  // Registered before the load because kOther names this type for its Sit state.
  StateMachineBehaviour::RegisterType("TestEnterCounter", [] { return std::make_unique<TestEnterCounter>(); });
  g_sitEnters = 0;
  auto other = AnimatorController::LoadFromJson(kOther, "boat.json");
  ASSERT_TRUE(other.Ok()) << other.Error();
  animator->SetFloat("Speed", 1.0f);
  Step(0.1f);
  ASSERT_TRUE(Current("Run"));
  // The swap needs no step: state, parameter defaults and the enter hook are all in place when the
  // call returns.
  animator->SetRuntimeAnimatorController(other->get());
  EXPECT_EQ(animator->GetRuntimeAnimatorController(), other->get());
  EXPECT_TRUE(Current("Sit"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
  EXPECT_TRUE(animator->GetBool("Row"));
  EXPECT_EQ(g_sitEnters, 1);
  LogCapture capture;
  EXPECT_EQ(animator->GetInteger("Combo"), 0);  // gone with the old controller
  EXPECT_TRUE(capture.Contains("no parameter 'Combo'"));
  // Back again: the first controller starts over from its defaults.
  animator->SetRuntimeAnimatorController(controller.get());
  EXPECT_TRUE(Current("Idle"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  StateMachineBehaviour::UnregisterType("TestEnterCounter");
  // `other` owns the boat controller and frees it on return; the animator is left with no
  // controller before the test's locals go.
  animator->SetRuntimeAnimatorController(nullptr);
}

// Frees the controller while the animator is still assigned to it. The next step notices and
// warns, the second step stays silent, and the state info is no longer valid.
TEST_F(AnimatorTest, DestroyedControllerStopsTheAnimatorWithAWarning) {
  LogCapture capture;
  controller.reset();
  Step(0.1f);
  Step(0.1f);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("controller was destroyed"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).valid);
}

// In clip time on the 1 s Idle: 0.1 s at speed 2 gives 0.2, a step at time scale 0 adds nothing,
// and on the unscaled clock 0.1 s at speed 1 gives 0.3.
TEST_F(AnimatorTest, SpeedAndUpdateModeChooseTheClock) {
  animator->speed = 2.0f;
  Step(0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
  animator->speed = 1.0f;
  Time::SetTimeScale(0.0f);
  Step(0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f) << "frozen at time scale 0";
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  Step(0.1f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
  // The time scale is static, so it is put back for the tests that follow.
  Time::SetTimeScale(1.0f);
}

// While disabled, the animator still reports its state: Run, held at the 0 it had on entry.
// Enabling starts the controller over, and with Speed back at its default of 0 nothing leads from
// Idle to Run again.
TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceAndResetsOnReenable) {
  animator->SetFloat("Speed", 1.0f);
  Step(0.1f);
  ASSERT_TRUE(Current("Run"));
  animator->SetEnabled(false);
  Step(0.1f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  animator->SetEnabled(true);
  EXPECT_TRUE(Current("Idle"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

}  // namespace
