#include "TestTasks.h"

using namespace engine;

namespace {

class ConditionalAbortTest : public aitest::TreeFixture {};

// Selector[ Sequence(abort)[see?, chase], patrol ]: the usual chase-or-patrol shape.
std::string ChaseOrPatrol(const char* abort) {
  return std::string(R"({"variables": [{"name": "See", "type": "Bool", "value": false}],
    "root": {"type": "Selector", "children": [
      {"type": "Sequence", "abort": ")") +
         abort + R"(", "children": [
        {"type": "Check", "name": "see", "fields": {"value": {"variable": "See"}}},
        {"type": "Script", "name": "chase", "fields": {"pattern": "R"}}]},
      {"type": "Script", "name": "patrol", "fields": {"pattern": "R"}}]}})";
}

TEST_F(ConditionalAbortTest, LowerPriorityAbortInterruptsTheLaterBranch) {
  BehaviorTree* tree = MakeTree(ChaseOrPatrol("LowerPriority"));
  Tick();
  EXPECT_EQ(C("patrol").start, 1);
  EXPECT_EQ(C("chase").start, 0);
  Tick();
  EXPECT_EQ(C("patrol").update, 2);  // nothing changed: patrol runs on
  tree->SetVariableValue("See", true);
  Tick();
  EXPECT_EQ(C("patrol").end, 1);   // aborted
  EXPECT_EQ(C("chase").start, 1);  // the sequence went on from its conditional
  EXPECT_EQ(C("see").update, 3);   // once per tick, not twice on the aborting tick
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

TEST_F(ConditionalAbortTest, WithoutAbortTheLaterBranchKeepsRunning) {
  BehaviorTree* tree = MakeTree(ChaseOrPatrol("None"));
  Tick();
  tree->SetVariableValue("See", true);
  Tick();
  Tick();
  EXPECT_EQ(C("patrol").end, 0);
  EXPECT_EQ(C("chase").start, 0);
  EXPECT_EQ(C("see").update, 1);
}

TEST_F(ConditionalAbortTest, SelfAbortStopsItsOwnRunningChild) {
  BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "See", "type": "Bool", "value": true}],
    "root": {"type": "Sequence", "abort": "Self", "children": [
      {"type": "Check", "name": "see", "fields": {"value": {"variable": "See"}}},
      {"type": "Script", "name": "chase", "fields": {"pattern": "R"}}]}})");
  Tick();
  Tick();
  EXPECT_EQ(C("chase").update, 2);
  tree->SetVariableValue("See", false);
  Tick();
  EXPECT_EQ(C("chase").end, 1);
  EXPECT_EQ(C("chase").update, 2);  // not ticked on the aborting tick
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Failure);
}

TEST_F(ConditionalAbortTest, BothCombinesSelfAndLowerPriority) {
  BehaviorTree* tree = MakeTree(ChaseOrPatrol("Both"));
  Tick();
  tree->SetVariableValue("See", true);
  Tick();
  EXPECT_EQ(C("chase").start, 1);
  tree->SetVariableValue("See", false);
  Tick();  // self abort: the sequence fails, the selector falls through to patrol
  EXPECT_EQ(C("chase").end, 1);
  EXPECT_EQ(C("patrol").start, 2);
}

}  // namespace
