/*
 * Checks how composites and decorators turn the results of their children into their own, and
 * which children they start on the way. Small JSON trees are put together from a parent type and
 * one pattern string per child, where each letter is the result of one update: S, F or R. The
 * fixture ticks such a tree and writes the root's results in the same letters, so input and
 * expectation read alike. The order of starts comes from the shared journal, which has to be
 * cleared between trees that reuse child names.
 */
#include "TestTasks.h"

#include <fmt/format.h>

using namespace engine;
using aitest::TheJournal;

namespace {

// Doubled braces are fmt's escape for single ones. Name and pattern go in unescaped, so neither
// may contain a quote or a backslash.
std::string Leaf(const std::string& name, const std::string& pattern) {
  return fmt::format(R"({{"type": "Script", "name": "{}", "fields": {{"pattern": "{}"}}}})", name, pattern);
}

// A root composite or decorator over scripted children named c0, c1, ...
std::string TreeJson(const std::string& type, const std::vector<std::string>& patterns,
                     const std::string& fields = "{}") {
  // With no patterns this stays empty and the JSON gets "children": [], which is how the empty
  // Sequence case is built.
  std::string children;
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (i > 0) children += ", ";
    children += Leaf(fmt::format("c{}", i), patterns[i]);
  }
  return fmt::format(R"({{"root": {{"type": "{}", "fields": {}, "children": [{}]}}}})", type, fields, children);
}

class CompositeDecoratorTest : public aitest::TreeFixture {
 protected:
  // Root results of consecutive ticks, as letters (S, F, R; I when not running).
  std::string Run(const std::string& json, int ticks) {
    // Stops at the first result other than Running, so the string is at most `ticks` long and only
    // its last letter can differ from R. A Sequence over "S" and "RS" gives R on the first tick
    // and S on the second: "RS".
    BehaviorTree* tree = MakeTree(json);
    std::string out;
    for (int i = 0; i < ticks; ++i) {
      Tick();
      const TaskStatus s = tree->Root()->Status();
      out += s == TaskStatus::Success ? 'S' : s == TaskStatus::Failure ? 'F' : s == TaskStatus::Running ? 'R' : 'I';
      if (s != TaskStatus::Running) break;
    }
    return out;
  }
};

TEST_F(CompositeDecoratorTest, ChildResultsToParentResult) {
  struct Case {
    const char* type;
    std::vector<std::string> children;
    std::string fields;
    std::string ticks;         // root result per tick until it finishes
    std::string startsOfLast;  // which children were started, in order
  };
  // A child's place in its pattern survives a restart: UntilSuccess over "FFS" starts c0 three
  // times and gets F, F, then S, hence "RRS". In Parallel over "RRS" and "RF", c1 fails on the
  // second tick and decides the result while c0 is still running. Without endOnFailure, a Repeater
  // counts a failed run like any other and ends in success.
  const Case cases[] = {
      {"Sequence", {"S", "S"}, "{}", "S", "c0 c1"},
      {"Sequence", {"S", "F", "S"}, "{}", "F", "c0 c1"},
      {"Sequence", {"F", "S"}, "{}", "F", "c0"},
      {"Sequence", {"S", "RS"}, "{}", "RS", "c0 c1"},
      {"Sequence", {}, "{}", "S", ""},
      {"Selector", {"F", "S", "S"}, "{}", "S", "c0 c1"},
      {"Selector", {"F", "F"}, "{}", "F", "c0 c1"},
      {"Selector", {"S", "F"}, "{}", "S", "c0"},
      {"Selector", {"F", "RRF"}, "{}", "RRF", "c0 c1"},
      {"Parallel", {"S", "RS"}, "{}", "RS", "c0 c1"},
      {"Parallel", {"RRS", "RF"}, "{}", "RF", "c0 c1"},
      {"Inverter", {"S"}, "{}", "F", "c0"},
      {"Inverter", {"F"}, "{}", "S", "c0"},
      {"Inverter", {"RF"}, "{}", "RS", "c0"},
      {"ReturnSuccess", {"RF"}, "{}", "RS", "c0"},
      {"ReturnFailure", {"S"}, "{}", "F", "c0"},
      {"UntilSuccess", {"FFS"}, "{}", "RRS", "c0 c0 c0"},
      {"UntilFailure", {"SSF"}, "{}", "RRF", "c0 c0 c0"},
      {"Repeater", {"S"}, R"({"count": 3})", "RRS", "c0 c0 c0"},
      {"Repeater", {"F"}, R"({"count": 2})", "RS", "c0 c0"},
      {"Repeater", {"SF"}, R"({"count": 5, "endOnFailure": true})", "RF", "c0 c0"},
      {"Repeater", {"S"}, R"({"repeatForever": true})", "RRRRRR", "c0 c0 c0 c0 c0 c0"},
  };
  for (const Case& c : cases) {
    const std::string json = TreeJson(c.type, c.children, c.fields);
    SCOPED_TRACE(json);
    TheJournal().Clear();
    // Six ticks outlast each case that finishes by itself; only the repeatForever case reaches the
    // limit, which gives its six R's.
    EXPECT_EQ(Run(json, 6), c.ticks);
    std::string starts;
    for (const std::string& s : TheJournal().starts) {
      if (!starts.empty()) starts += ' ';
      starts += s;
    }
    EXPECT_EQ(starts, c.startsOfLast);
  }
}

// On the second tick the sequence goes straight to b, so a keeps one start and one update.
TEST_F(CompositeDecoratorTest, RunningChildIsResumedNotRestarted) {
  BehaviorTree* tree = MakeTree(R"({"root": {"type": "Sequence", "children": [
      {"type": "Script", "name": "a", "fields": {"pattern": "S"}},
      {"type": "Script", "name": "b", "fields": {"pattern": "RRS"}},
      {"type": "Script", "name": "c", "fields": {"pattern": "R"}}]}})");
  Tick();
  Tick();
  EXPECT_EQ(C("a").start, 1);
  EXPECT_EQ(C("a").update, 1);
  EXPECT_EQ(C("b").start, 1);
  EXPECT_EQ(C("b").update, 2);
  Tick();
  EXPECT_EQ(C("b").end, 1);
  EXPECT_EQ(C("c").start, 1);  // b finished and c began in the same tick
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

// c0 would run for ever on its own, so its single end can only come from c1 failing on the second
// tick.
TEST_F(CompositeDecoratorTest, ParallelFailureAbortsTheRunningSiblings) {
  Run(TreeJson("Parallel", {"R", "RF"}), 4);
  EXPECT_EQ(C("c0").end, 1);  // aborted: OnEnd ran
  EXPECT_EQ(C("c1").end, 1);
}

TEST_F(CompositeDecoratorTest, CooldownRefusesUntilItsTimeHasPassed) {
  BehaviorTree* tree = MakeTree(R"({"root": {"type": "Cooldown", "fields": {"duration": 0.09}, "child":
      {"type": "Script", "name": "c0", "fields": {"pattern": "S"}}}})");
  // A refusal is a failure and completes the tree, so without restarts the loop would see no
  // second run.
  tree->restartWhenComplete = true;
  std::string results;
  for (int i = 0; i < 12; ++i) {
    Tick();  // 0.02 s a tick
    results += tree->Root()->Status() == TaskStatus::Success ? 'S' : 'F';
  }
  // A run, then refusals until 0.09 s have passed, then another run.
  EXPECT_EQ(results.substr(0, 11), "SFFFFSFFFFS");
  // The runs fall on ticks 0, 5 and 10: four refusals reach 0.08 s, and the fifth tick after a
  // run, at 0.10 s, is past 0.09.
  EXPECT_EQ(C("c0").start, 3);
}

TEST_F(CompositeDecoratorTest, RandomSelectorWithASeedRepeatsItsOrders) {
  const std::string json = TreeJson("RandomSelector", {"F", "F", "F", "F"}, R"({"seed": 42, "useSeed": true})");
  auto orders = [&] {
    TheJournal().Clear();
    BehaviorTree* tree = MakeTree(json);
    tree->restartWhenComplete = true;
    for (int i = 0; i < 5; ++i) Tick();
    // Stopped here, or it would go on restarting and add its starts to the next call's journal.
    tree->DisableBehavior();
    // Returned by value, so clearing the journal in the second call leaves `first` intact.
    return TheJournal().starts;
  };
  const std::vector<std::string> first = orders();
  const std::vector<std::string> second = orders();
  ASSERT_EQ(first.size(), 20u);  // five runs of four children
  EXPECT_EQ(first, second);
  // Each run tries all four, and the five runs do not all share one order.
  bool differ = false;
  for (int run = 1; run < 5; ++run) {
    // One differing run is enough, since two shuffles may agree by chance. It also shows that the
    // seed is not applied anew at each restart, which would make all five runs equal.
    if (!std::equal(first.begin(), first.begin() + 4, first.begin() + run * 4)) differ = true;
  }
  EXPECT_TRUE(differ);
}

}  // namespace
