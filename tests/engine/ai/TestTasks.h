#pragma once
// Scripted tasks for the tree tests: each records its hook calls in a journal
// keyed by node name, and returns results from a pattern string.

#include "support/WorldFixture.h"

#include "engine/ai/Action.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/TaskRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace aitest {

struct Calls {
  int awake = 0, start = 0, update = 0, end = 0, complete = 0, reset = 0;
};

struct Journal {
  std::map<std::string, Calls> calls;
  std::vector<std::string> starts;  // node names in start order
  void Clear() {
    calls.clear();
    starts.clear();
  }
};
inline Journal& TheJournal() {
  static Journal j;
  return j;
}

// Pattern letters: S success, F failure, R running; the last letter repeats.
class Script : public engine::Action {
 public:
  std::string pattern = "S";
  engine::SharedFloat observed{0.0f};  // copied into `seen` on every update
  float seen = -1.0f;

  void OnAwake() override { Rec().awake++; }
  void OnStart() override {
    Rec().start++;
    TheJournal().starts.push_back(NodeName());
  }
  engine::TaskStatus OnUpdate() override {
    const int i = Rec().update++;
    seen = observed.Value();
    const char c = pattern.empty() ? 'S' : pattern[std::min<size_t>(static_cast<size_t>(i), pattern.size() - 1)];
    return c == 'S'   ? engine::TaskStatus::Success
           : c == 'F' ? engine::TaskStatus::Failure
                      : engine::TaskStatus::Running;
  }
  void OnEnd() override { Rec().end++; }
  void OnBehaviorComplete() override { Rec().complete++; }
  void OnReset() override {
    Rec().reset++;
    pattern.assign(1, 'F');
  }

 private:
  Calls& Rec() { return TheJournal().calls[NodeName()]; }
};

// Success while its bool is true.
class Check : public engine::Conditional {
 public:
  engine::SharedBool value{true};
  engine::TaskStatus OnUpdate() override {
    TheJournal().calls[NodeName()].update++;
    return value.Value() ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
  }
};

inline void RegisterTestTasks() {
  static bool done = [] {
    auto& r = engine::TaskRegistry::Global();
    r.Register<Script>("Script").Field("pattern", &Script::pattern).Field("observed", &Script::observed);
    r.Register<Check>("Check").Field("value", &Check::value);
    return true;
  }();
  (void)done;
}

// A tree owner on a fresh object of the fixture's world, loaded from JSON.
class TreeFixture : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterTestTasks();
    TheJournal().Clear();
  }

  engine::BehaviorTree* MakeTree(const std::string& json, bool start = true) {
    engine::BehaviorTreeAssetResult r = engine::BehaviorTreeAsset::LoadFromJson(json, "test.json");
    EXPECT_TRUE(r.Ok()) << r.Error();
    engine::GameObject* go = Make("Enemy");
    go->SetActive(false);
    auto* tree = go->AddComponent<engine::BehaviorTree>();
    tree->startWhenEnabled = start;
    tree->SetAsset(r.Ok() ? *r : nullptr);
    go->SetActive(true);
    return tree;
  }

  Calls& C(const std::string& node) { return TheJournal().calls[node]; }
  // One frame: the AI system ticks each running tree once.
  void Tick() { Step(0.02f); }
};

}  // namespace aitest
