/*
 * Drives a BehaviorTree through its owning GameObject and checks what outside code can see: typed
 * variables, start, stop, pause and restart, completion events, destruction and cloning. The tests
 * build a tree from JSON with MakeTree, advance it with Tick, then read its status and variables
 * together with the counts that the scripted tasks leave in a shared journal. Those counts are
 * keyed by task name and add up over runs, so a second start of the same task reads as 2.
 * Variables are written between ticks, and tasks see the new values on the next one.
 */
#include "TestTasks.h"

#include "engine/ai/AISystem.h"
#include "engine/core/Log.h"
#include "engine/ai/AITypes.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeRegistry.h"

using namespace engine;

namespace {

class BehaviorTreeOwnerTest : public aitest::TreeFixture {};

// The root answers Running on each tick, so the tree ends only when it is stopped from outside.
// "Target" has no value and starts as an empty reference, which the reset test relies on.
const char* kWanderTree = R"({
  "variables": [
    {"name": "Wander", "type": "Bool", "value": false},
    {"name": "Search Distance", "type": "Float", "value": 12.5},
    {"name": "Target", "type": "GameObject"},
    {"name": "Home", "type": "Vector3", "value": [1, 2, 3]}
  ],
  "root": {"type": "Script", "name": "look", "fields": {"pattern": "R", "observed": {"variable": "Search Distance"}}}
})";

// The second tick belongs to the same run, so 3.0 can reach `seen` only if the bound field reads
// the variable afresh, not a copy taken at the start.
TEST_F(BehaviorTreeOwnerTest, TaskFieldsBoundToAVariableSeeItsChanges) {
  BehaviorTree* tree = MakeTree(kWanderTree);
  auto* look = dynamic_cast<aitest::Script*>(tree->FindTask("look"));
  ASSERT_NE(look, nullptr);
  Tick();
  EXPECT_FLOAT_EQ(look->seen, 12.5f);
  ASSERT_TRUE(tree->SetVariableValue("Search Distance", 3.0f));
  Tick();
  EXPECT_FLOAT_EQ(look->seen, 3.0f);
  // And a task writing the field writes the variable.
  look->observed = 8.0f;
  // No tick lies between the write and this read: field and variable share one value.
  EXPECT_FLOAT_EQ(tree->GetVariable<float>("Search Distance")->value, 8.0f);
}

TEST_F(BehaviorTreeOwnerTest, VariablesByNameAreTypedAndMismatchesWarn) {
  BehaviorTree* tree = MakeTree(kWanderTree);
  GameObject* player = Make("Player");
  EXPECT_TRUE(tree->SetVariableValue("Wander", true));
  EXPECT_TRUE(tree->SetVariableValue("Target", Ref<GameObject>(player)));
  EXPECT_TRUE(tree->GetVariable<bool>("Wander")->value);
  EXPECT_EQ(tree->GetVariable<Ref<GameObject>>("Target")->value.Get(), player);
  EXPECT_EQ(tree->GetVariable<Vector3>("Home")->value, Vector3(1, 2, 3));

  LogCapture capture;
  // No conversion is tried: the write returns false, logs both types and the owner's name, and
  // leaves the old value in place.
  EXPECT_FALSE(tree->SetVariableValue("Wander", 1));  // an int for a Bool
  EXPECT_TRUE(capture.Contains("variable 'Wander' is Bool, asked as Int"));
  EXPECT_TRUE(capture.Contains("on 'Enemy'"));
  EXPECT_EQ(tree->GetVariable<float>("Target"), nullptr);
  EXPECT_EQ(tree->GetVariable("Missing"), nullptr);
  EXPECT_TRUE(capture.Contains("no variable 'Missing'"));
  EXPECT_TRUE(tree->GetVariable<bool>("Wander")->value);  // untouched by the refused write
}

// The setting decides what survives deactivation. With reset true, Wander goes from true back to
// the asset's false and Target is empty again; with reset false, both keep the values written
// here. Hence both expectations compare with !reset.
TEST_F(BehaviorTreeOwnerTest, ReactivationRestartsWithVariablesResetWhenAsked) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset);
    // Both passes use a task named "look", so counts left from the first would spoil the second.
    aitest::TheJournal().Clear();
    BehaviorTree* tree = MakeTree(kWanderTree);
    tree->resetValuesOnRestart = reset;
    Tick();
    tree->SetVariableValue("Wander", true);
    tree->SetVariableValue("Target", Ref<GameObject>(Make("Player")));
    tree->GetGameObject().SetActive(false);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
    EXPECT_EQ(C("look").end, 1);
    EXPECT_EQ(C("look").complete, 1);
    tree->GetGameObject().SetActive(true);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
    EXPECT_EQ(tree->GetVariable<bool>("Wander")->value, !reset);
    EXPECT_EQ(bool(tree->GetVariable<Ref<GameObject>>("Target")->value), !reset);
    Tick();
    EXPECT_EQ(C("look").start, 2);  // a fresh run
    EXPECT_EQ(C("look").awake, 1);  // the same task objects
  }
}

// Unlike plain deactivation, a pause keeps the run alive: the tick while inactive adds no update,
// and the next one after reactivation continues with start still at 1.
TEST_F(BehaviorTreeOwnerTest, PauseWhenDisabledResumesTheRunningTask) {
  BehaviorTree* tree = MakeTree(kWanderTree);
  tree->pauseWhenDisabled = true;
  Tick();
  tree->GetGameObject().SetActive(false);
  EXPECT_TRUE(tree->IsPaused());
  Tick();
  EXPECT_EQ(C("look").update, 1);
  tree->GetGameObject().SetActive(true);
  Tick();
  EXPECT_EQ(C("look").start, 1);
  EXPECT_EQ(C("look").update, 2);
}

TEST_F(BehaviorTreeOwnerTest, StartWhenEnabledOffWaitsForEnableBehavior) {
  BehaviorTree* tree = MakeTree(kWanderTree, /*start=*/false);
  Tick();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
  EXPECT_EQ(C("look").start, 0);
  tree->EnableBehavior();
  Tick();
  EXPECT_EQ(C("look").start, 1);
  tree->DisableBehavior();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
  Tick();
  // Only the tick between EnableBehavior and DisableBehavior reached the task; the ones before and
  // after add nothing.
  EXPECT_EQ(C("look").update, 1);
}

TEST_F(BehaviorTreeOwnerTest, CompletionEventAndRestartWhenComplete) {
  BehaviorTree* tree = MakeTree(R"({"root": {"type": "Script", "name": "once", "fields": {"pattern": "S"}}})");
  std::vector<TaskStatus> heard;
  // The listener holds `heard` by reference, so it must not fire once the test body has ended.
  tree->AddCompletionListener([&](BehaviorTree&, TaskStatus s) { heard.push_back(s); });
  Tick();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  Tick();
  EXPECT_EQ(C("once").start, 1);  // finished trees are not ticked
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], TaskStatus::Success);

  tree->restartWhenComplete = true;
  // Enabling a finished tree starts it again. The count of 1 from the first run plus three ticks
  // gives 4.
  tree->EnableBehavior();
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(C("once").start, 4);  // once per tick
  EXPECT_EQ(C("once").complete, 4);
  // Each pass succeeds within its tick, yet the tree reports Running between passes, because a
  // restart is due.
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
  tree->DisableBehavior();
  // Stopping by hand is also reported to listeners, with Inactive in place of a result.
  EXPECT_EQ(heard.back(), TaskStatus::Inactive);
}

// A task that stops its own tree from inside a tick (as a death does).
class StopsTree : public Action {
 public:
  // Running is returned after the stop request, so the tree must end although its task asks to go
  // on.
  TaskStatus OnUpdate() override {
    Owner().DisableBehavior();
    return TaskStatus::Running;
  }
};

// "before" succeeds and StopsTree runs in the same tick, so the stop arrives while the sequence is
// still being walked. By the time Tick returns, the tree is inactive and the system counts no
// running trees.
TEST_F(BehaviorTreeOwnerTest, StoppingFromInsideATickFinishesAfterTheTick) {
  // The JSON refers to the task by this string, so it must be registered before MakeTree loads the
  // tree.
  TaskRegistry::Global().Register<StopsTree>("StopsTree");
  BehaviorTree* tree = MakeTree(R"({"root": {"type": "Sequence", "children": [
      {"type": "Script", "name": "before", "fields": {"pattern": "S"}}, {"type": "StopsTree"}]}})");
  Tick();
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Inactive);
  EXPECT_EQ(C("before").complete, 1);
  EXPECT_EQ(AISystem::Current()->RunningCount(), 0u);
}

// `tree` is not touched after Destroy; from there on only the system's count is read.
TEST_F(BehaviorTreeOwnerTest, DestroyedOwnerLeavesTheSystem) {
  BehaviorTree* tree = MakeTree(kWanderTree);
  Tick();
  Destroy(&tree->GetGameObject());
  Tick();
  Tick();
  EXPECT_EQ(AISystem::Current()->RunningCount(), 0u);
}

TEST_F(BehaviorTreeOwnerTest, ClonesCarryATreeSetFromCodeAndItsVariableValues) {
  // Instantiate copies components through registered types, so both registrations come before it.
  RegisterCoreTypes(TypeRegistry::Instance());
  RegisterAITypes(TypeRegistry::Instance());
  BehaviorTree* tree = MakeTree(kWanderTree);
  ASSERT_TRUE(tree->SetVariableValue("Search Distance", 3.0f));
  GameObject* clone = Instantiate(tree->GetGameObject());
  ASSERT_NE(clone, nullptr);
  auto* copy = clone->GetComponent<BehaviorTree>();
  EXPECT_EQ(copy->GetAsset(), tree->GetAsset());
  ASSERT_NE(copy->GetVariable<float>("Search Distance"), nullptr);
  // 3.0 is the value set on the source at run time; a copy built from the asset alone would show
  // 12.5.
  EXPECT_FLOAT_EQ(copy->GetVariable<float>("Search Distance")->value, 3.0f);
  ASSERT_TRUE(copy->SetVariableValue("Search Distance", 5.0f));
  EXPECT_FLOAT_EQ(tree->GetVariable<float>("Search Distance")->value, 3.0f) << "the clone's variables are its own";
}

}  // namespace
