#pragma once
// Enemy-like entities, targets on chosen layers, and one-task trees ticked by
// hand, for the enemies' tree tasks.

#include "game/Skills/SkillTestFixture.h"

#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "NPC_Behaviour_Tree/NPCBehaviourTreeTypes.h"
#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <string>

namespace treetest {

// A real enemy, except that by default its tree keeps the variables a test
// sets by hand between ticks. The enemy's start has its tree put every
// variable back to the asset's value whenever it restarts, which a one-task
// tree with restartWhenComplete does after every tick; the hand-set values
// stand in for what the rest of an enemy's tree would set on each run.
class TestEnemy final : public game::EnemyBase {
 public:
  int holds = 0;
  bool keepHandSetVariables = true;
  void HoldWeapon() override { ++holds; }
  void EntityStart() override {
    EnemyBase::EntityStart();
    if (keepHandSetVariables && behaviorTree) behaviorTree->resetValuesOnRestart = false;
  }
};

class Target final : public game::EntityBase {
 public:
  bool IsDeathObject() const override { return false; }
  void EntityStart() override {}
};

class TreeTaskFixture : public skilltest::SkillFixture {
 public:
  // A tree whose root is one task with `fields`, over `variables`.
  static std::string OneTask(const std::string& type, const std::string& fields, const std::string& variables = "") {
    return "{\"variables\": [" + variables + "], \"root\": {\"type\": \"" + type + "\", \"fields\": {" + fields + "}}}";
  }

 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    game::RegisterNPCBehaviourTreeTasks(engine::TaskRegistry::Global());
  }

  // An enemy at `at` facing +z, with a capsule on `layer` (none when -1).
  TestEnemy* MakeEnemy(const std::string& id, engine::Vector3 at = {0, 0, 0}, int layer = 9) {
    engine::GameObject* go = Make(id);
    go->GetTransform().SetPosition(at);
    if (layer >= 0) {
      go->SetLayer(layer);
      go->AddComponent<engine::CapsuleCollider>();
    }
    auto* enemy = go->AddComponent<TestEnemy>();
    enemy->Entity_Unique_ID = id;
    enemy->useSkillBehaviour = go->AddComponent<skilltest::RulesBehaviour>();
    return enemy;
  }

  // A target entity at `at` with a capsule on `layer` (none when -1).
  Target* MakeTarget(const std::string& id, engine::Vector3 at, int layer = 6, const std::string& tag = "") {
    engine::GameObject* go = Make(id);
    go->GetTransform().SetPosition(at);
    if (!tag.empty()) go->SetTag(tag);
    if (layer >= 0) {
      go->SetLayer(layer);
      go->AddComponent<engine::CapsuleCollider>();
    }
    auto* target = go->AddComponent<Target>();
    target->Entity_Unique_ID = id;
    return target;
  }

  engine::BoxCollider* MakeWall(engine::Vector3 at, engine::Vector3 size, engine::GameObject* parent = nullptr,
                                int layer = 0) {
    engine::GameObject* go = Make("wall", parent);
    go->GetTransform().SetPosition(at);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  // A tree on `owner` from JSON text; started, ticked only by Tick().
  engine::BehaviorTree* Attach(engine::GameObject& owner, const std::string& definition) {
    auto asset = engine::BehaviorTreeAsset::LoadFromJson(definition, "test-tree");
    EXPECT_TRUE(asset.Ok()) << asset.Error();
    if (!asset.Ok()) return nullptr;
    engine::BehaviorTree* tree = nullptr;
    {
      // Added to an active object, the component looks for an asset before it has one.
      engine::LogCapture quiet(engine::LogLevel::Warning);
      tree = owner.AddComponent<engine::BehaviorTree>();
    }
    tree->startWhenEnabled = false;
    tree->restartWhenComplete = true;
    tree->SetAsset(*asset);
    tree->AddCompletionListener([this](engine::BehaviorTree&, engine::TaskStatus status) { last = status; });
    tree->EnableBehavior();
    return tree;
  }
  // One tree tick outside the frame; the root's result (Running while it runs).
  engine::TaskStatus Tick(engine::BehaviorTree& tree) {
    last = engine::TaskStatus::Running;
    engine::Physics::SyncTransforms();
    tree.Tick();
    return last;
  }

  template <class T>
  static void SetVar(engine::BehaviorTree& tree, const std::string& name, T value) {
    ASSERT_TRUE(tree.SetVariableValue<T>(name, std::move(value))) << name;
  }
  static game::EntityBase* Entity(engine::BehaviorTree& tree, const std::string& name) {
    auto* variable = tree.GetVariable<engine::Ref<game::EntityBase>>(name);
    return variable ? variable->value.Get() : nullptr;
  }

  engine::TaskStatus last = engine::TaskStatus::Inactive;
};

}  // namespace treetest
