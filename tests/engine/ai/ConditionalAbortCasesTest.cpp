// Abort cases that depend on which children a composite watches: nesting,
// decorators, random order, restarts and variables flipping between ticks.

#include "TestTasks.h"

#include <vector>

using namespace engine;

namespace {

class ConditionalAbortCasesTest : public aitest::TreeFixture {
 protected:
  // Joins the journal's starts in order, as in "patrol,chase". Only Script tasks show up here;
  // Check conditionals do not, so their activity is tested through update counts.
  std::string Starts() const {
    std::string out;
    for (const std::string& name : aitest::TheJournal().starts) out += (out.empty() ? "" : ",") + name;
    return out;
  }
};

// Selector[ Sequence(abort)[see?, chase], patrol ] with See false at first.
std::string ChaseOrPatrol(const std::string& abort, const char* patrolPattern = "R") {
  // `abort` has to be a std::string: it stands between two literals, and + on two plain char
  // pointers would not compile. Both arguments are pasted in as they are and must be valid inside
  // JSON quotes.
  return R"({"variables": [{"name": "See", "type": "Bool", "value": false}],
    "root": {"type": "Selector", "children": [
      {"type": "Sequence", "abort": ")" +
         abort + R"(", "children": [
        {"type": "Check", "name": "see", "fields": {"value": {"variable": "See"}}},
        {"type": "Script", "name": "chase", "fields": {"pattern": "R"}}]},
      {"type": "Script", "name": "patrol", "fields": {"pattern": ")" +
         patrolPattern + R"("}}]}})";
}

// One row of the flip table: an abort type, the values See takes, and what must follow from them.
struct FlipCase {
  const char* abort;
  std::vector<bool> seePerTick;  // set before each tick
  const char* starts;            // actions started, in order
  int seeUpdates;                // a watched conditional runs once per tick
};

TEST_F(ConditionalAbortCasesTest, VariableChangesBetweenTicksFollowTheAbortType) {
  // Both with F,T,T,F,T: see fails and patrol starts; true aborts patrol for chase; no change;
  // false ends chase and patrol starts again; true brings chase back, with see checked on all five
  // ticks. LowerPriority watches only while patrol runs, so after chase starts on tick two the
  // later flips go unseen and see stays at 2. Self watches only while chase runs, so starting from
  // false it never looks again.
  const FlipCase cases[] = {
      {"None", {false, true, true, false, true}, "patrol", 1},
      {"LowerPriority", {false, true, true, false, true}, "patrol,chase", 2},
      {"Self", {false, true, true, false, true}, "patrol", 1},
      {"Both", {false, true, true, false, true}, "patrol,chase,patrol,chase", 5},
      {"None", {true, false, true}, "chase", 1},
      {"LowerPriority", {true, false, true}, "chase", 1},
      {"Self", {true, false, true}, "chase,patrol", 2},
      {"Both", {true, false, true}, "chase,patrol,chase", 3},
  };
  for (const FlipCase& c : cases) {
    aitest::TheJournal().Clear();
    BehaviorTree* tree = MakeTree(ChaseOrPatrol(c.abort));
    for (bool see : c.seePerTick) {
      // Written before the tick, so the first value already decides the first branch taken.
      tree->SetVariableValue("See", see);
      Tick();
    }
    std::string pattern;
    for (bool see : c.seePerTick) pattern += see ? 'T' : 'F';
    SCOPED_TRACE(std::string(c.abort) + " " + pattern);
    EXPECT_EQ(Starts(), c.starts);
    EXPECT_EQ(C("see").update, c.seeUpdates);
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
    // These trees never finish; left running, this one would add to the counts of the next case,
    // which uses the same task names.
    tree->DisableBehavior();
  }
}

// One tree is carried through five ticks, so each expected count includes the steps before it.
TEST_F(ConditionalAbortCasesTest, NestedCompositesWatchOnlyTheirOwnConditionals) {
  // Selector[ Sequence outer(LowerPriority)[top?, Sequence inner(Self)[deep?, work]], patrol ]
  BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "Top", "type": "Bool", "value": true},
                                                  {"name": "Deep", "type": "Bool", "value": false}],
    "root": {"type": "Selector", "children": [
      {"type": "Sequence", "name": "outer", "abort": "LowerPriority", "children": [
        {"type": "Check", "name": "top", "fields": {"value": {"variable": "Top"}}},
        {"type": "Sequence", "name": "inner", "abort": "Self", "children": [
          {"type": "Check", "name": "deep", "fields": {"value": {"variable": "Deep"}}},
          {"type": "Script", "name": "work", "fields": {"pattern": "R"}}]}]},
      {"type": "Script", "name": "patrol", "fields": {"pattern": "R"}}]}})");
  // top passes, deep fails, and the failure goes up through inner and outer to patrol. Both
  // conditionals have now run once.
  Tick();
  EXPECT_EQ(Starts(), "patrol");

  // The inner conditional is no direct child of the lower-priority composite.
  tree->SetVariableValue("Deep", true);
  Tick();
  EXPECT_EQ(C("patrol").end, 0);
  EXPECT_EQ(C("deep").update, 1);
  // top was checked again and gave the same result, so nothing was aborted.
  EXPECT_EQ(C("top").update, 2);

  // The direct one turning false aborts patrol; the failed sequence hands back to patrol afresh.
  tree->SetVariableValue("Top", false);
  // What counts is a change from the last result seen, not success: top was true while patrol ran,
  // so false is a change even though outer had already failed because of deep.
  Tick();
  EXPECT_EQ(Starts(), "patrol,patrol");
  EXPECT_EQ(C("patrol").end, 1);

  // Turning true again: the outer sequence goes on from `top` into the inner one.
  tree->SetVariableValue("Top", true);
  Tick();
  EXPECT_EQ(Starts(), "patrol,patrol,work");
  // The second check of deep comes from inner being entered again; the two ticks in between left
  // it alone.
  EXPECT_EQ(C("deep").update, 2);

  // The inner self abort fires inside the running outer sequence.
  tree->SetVariableValue("Deep", false);
  Tick();
  EXPECT_EQ(C("work").end, 1);
  EXPECT_EQ(Starts(), "patrol,patrol,work,patrol");
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

// On the first tick c fails, midwork succeeds and mid is done, so the root moves on to later. The
// watch set up by inner reaches midwork, its sibling, but not later, a sibling of mid: c stays at
// one update although its variable has changed.
TEST_F(ConditionalAbortCasesTest, LowerPriorityReachesOnlySiblingsUnderTheDirectParent) {
  // Sequence[ Selector mid[ Sequence inner(LowerPriority)[c?], midwork ], later ]
  BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "C", "type": "Bool", "value": false}],
    "root": {"type": "Sequence", "children": [
      {"type": "Selector", "name": "mid", "children": [
        {"type": "Sequence", "name": "inner", "abort": "LowerPriority", "children": [
          {"type": "Check", "name": "c", "fields": {"value": {"variable": "C"}}}]},
        {"type": "Script", "name": "midwork", "fields": {"pattern": "S"}}]},
      {"type": "Script", "name": "later", "fields": {"pattern": "R"}}]}})");
  Tick();
  EXPECT_EQ(Starts(), "midwork,later");
  tree->SetVariableValue("C", true);
  Tick();
  Tick();
  EXPECT_EQ(C("later").end, 0);
  EXPECT_EQ(C("later").update, 3);
  EXPECT_EQ(C("c").update, 1);
}

// The check is a child of the Inverter, not of the aborting Sequence, so even "Both" leaves it
// alone. It passes at first, is inverted to a failure, and patrol starts.
TEST_F(ConditionalAbortCasesTest, ConditionalUnderADecoratorIsNotWatched) {
  BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "See", "type": "Bool", "value": true}],
    "root": {"type": "Selector", "children": [
      {"type": "Sequence", "abort": "Both", "children": [
        {"type": "Inverter", "child": {"type": "Check", "name": "see", "fields": {"value": {"variable": "See"}}}},
        {"type": "Script", "name": "chase", "fields": {"pattern": "R"}}]},
      {"type": "Script", "name": "patrol", "fields": {"pattern": "R"}}]}})");
  Tick();
  tree->SetVariableValue("See", false);  // the inverted check would now succeed
  Tick();
  Tick();
  EXPECT_EQ(Starts(), "patrol");
  EXPECT_EQ(C("patrol").end, 0);
  EXPECT_EQ(C("see").update, 1);
}

// Here the decorator sits above the aborting composite. The Selector's direct child is the
// Inverter, so the LowerPriority sequence inside it has no later sibling to interrupt and see is
// not checked again.
TEST_F(ConditionalAbortCasesTest, AbortingCompositeUnderADecoratorIsNotASibling) {
  BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "See", "type": "Bool", "value": true}],
    "root": {"type": "Selector", "children": [
      {"type": "Inverter", "child": {"type": "Sequence", "abort": "LowerPriority", "children": [
        {"type": "Check", "name": "see", "fields": {"value": {"variable": "See"}}}]}},
      {"type": "Script", "name": "patrol", "fields": {"pattern": "R"}}]}})");
  Tick();
  tree->SetVariableValue("See", false);
  Tick();
  EXPECT_EQ(C("patrol").end, 0);
  EXPECT_EQ(C("see").update, 1);
}

TEST_F(ConditionalAbortCasesTest, RandomOrderWatchesItsConditionalsWhateverTheOrder) {
  // Eight seeds vary the order of the three children, so the result must not depend on whether a
  // comes before or after the failing action.
  for (int seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    aitest::TheJournal().Clear();
    BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "A", "type": "Bool", "value": false}],
      "root": {"type": "Selector", "children": [
        {"type": "RandomSelector", "abort": "LowerPriority", "fields": {"useSeed": true, "seed": )" +
                                  std::to_string(seed) + R"(}, "children": [
          {"type": "Check", "name": "a", "fields": {"value": {"variable": "A"}}},
          {"type": "Check", "name": "b", "fields": {"value": false}},
          {"type": "Script", "name": "fails", "fields": {"pattern": "F"}}]},
        {"type": "Script", "name": "patrol", "fields": {"pattern": "R"}}]}})");
    Tick();
    // This holds for each order, because a and b are Checks and leave no entry among the starts.
    EXPECT_EQ(Starts(), "fails,patrol");
    Tick();
    EXPECT_EQ(C("patrol").end, 0);
    tree->SetVariableValue("A", true);
    Tick();
    EXPECT_EQ(C("patrol").end, 1);
    EXPECT_EQ(C("fails").update, 1);  // the action is never re-run as a watched condition
    // One update per tick: the first pass, the quiet second tick, and the third, where the change
    // is noticed. The aborting tick uses that result and does not check a twice.
    EXPECT_EQ(C("a").update, 3);
    // a's success ends the RandomSelector and with it the root Selector. The finished tree is no
    // longer ticked, so the next seed needs no explicit stop.
    EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Success);
  }
}

TEST_F(ConditionalAbortCasesTest, RestartedTreeWatchesOnlyConditionalsOfTheNewRun) {
  // Sequence(LowerPriority)[see1?, see2?, chase] before patrol.
  BehaviorTree* tree = MakeTree(R"({"variables": [{"name": "S1", "type": "Bool", "value": true},
                                                  {"name": "S2", "type": "Bool", "value": false}],
    "root": {"type": "Selector", "children": [
      {"type": "Sequence", "abort": "LowerPriority", "children": [
        {"type": "Check", "name": "see1", "fields": {"value": {"variable": "S1"}}},
        {"type": "Check", "name": "see2", "fields": {"value": {"variable": "S2"}}},
        {"type": "Script", "name": "chase", "fields": {"pattern": "R"}}]},
      {"type": "Script", "name": "patrol", "fields": {"pattern": "R"}}]}})");
  Tick();
  EXPECT_EQ(Starts(), "patrol");
  tree->DisableBehavior();
  EXPECT_EQ(C("patrol").end, 1);
  // Written while the tree is stopped, and it has to outlast EnableBehavior: were S1 reset to
  // true, see2 would run in the new run and its count would be 2 too early.
  tree->SetVariableValue("S1", false);
  tree->EnableBehavior();
  Tick();  // see1 fails at once this run; see2's result is from the stopped run
  EXPECT_EQ(Starts(), "patrol,patrol");
  tree->SetVariableValue("S2", true);
  Tick();
  EXPECT_EQ(C("patrol").end, 1);
  // S2 has changed, but see2 has not been reached in this run, so it is not watched and patrol
  // goes on.
  EXPECT_EQ(C("see2").update, 1);
  tree->SetVariableValue("S1", true);
  Tick();
  EXPECT_EQ(C("patrol").end, 2);
  EXPECT_EQ(Starts(), "patrol,patrol,chase");
  // The change in see1 aborts patrol, and the sequence continues to see2, which now runs for the
  // first time since the restart and lets chase start.
  EXPECT_EQ(C("see2").update, 2);
}

TEST_F(ConditionalAbortCasesTest, AbortStillFiresAfterTheTreeRestartsOnCompletion) {
  // The pattern carries on across the restart: R and S make up the first run, and the last R keeps
  // patrol busy in the second, so that there is something to abort.
  BehaviorTree* tree = MakeTree(ChaseOrPatrol("LowerPriority", "RSR"), false);
  tree->restartWhenComplete = true;
  tree->EnableBehavior();
  Tick();
  Tick();  // patrol succeeds: the tree completes and starts again next tick
  EXPECT_EQ(C("patrol").end, 1);
  Tick();
  EXPECT_EQ(Starts(), "patrol,patrol");
  // The watch must have been set up again by the second run, as the first ended with the tree's
  // completion.
  tree->SetVariableValue("See", true);
  Tick();
  EXPECT_EQ(C("patrol").end, 2);
  EXPECT_EQ(Starts(), "patrol,patrol,chase");
}

// The first asset uses "None" and would ignore the change to See, so the final abort proves that
// the watch follows the new asset. Task names are the same in both, so their counts add up.
TEST_F(ConditionalAbortCasesTest, NewAssetOnARunningTreeWatchesItsOwnShape) {
  BehaviorTree* tree = MakeTree(ChaseOrPatrol("None"));
  Tick();
  BehaviorTreeAssetResult next = BehaviorTreeAsset::LoadFromJson(ChaseOrPatrol("LowerPriority"), "next.json");
  // Must hold before `*next` is used below, as a failed load has no asset to hand over.
  ASSERT_TRUE(next.Ok()) << next.Error();
  tree->SetAsset(*next);
  tree->EnableBehavior();
  Tick();
  tree->SetVariableValue("See", true);
  Tick();
  EXPECT_EQ(Starts(), "patrol,patrol,chase");
  EXPECT_EQ(C("patrol").end, 2);  // stopped with the old asset, aborted in the new one
}

}  // namespace
