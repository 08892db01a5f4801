// One sensing tick of 100 enemies: each enemy's tree repeats one CanSeeEntity
// (as the enemies' trees run forever) that looks for the player, by tag or by colliders on the player's layer, with
// its own colliders moved out of the line of sight during the test. The
// enemies stand on a 10 x 10 grid around the player, half of them facing it.

#include "EntityBase.h"
#include "Human/Enemy/EnemyBase.h"
#include "NPC_Behaviour_Tree/NPCBehaviourTreeTypes.h"
#include "engine/ai/AISystem.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

class BenchPlayer final : public game::EntityBase {
 public:
  bool IsDeathObject() const override { return false; }
  void EntityStart() override {}
};

std::string SightTree(const std::string& mode) {
  return R"({"variables": [{"name": "Target", "type": "EntityBase", "value": null}],
    "root": {"type": "Repeater", "fields": {"repeatForever": true}, "child":
      {"type": "CanSeeEntity", "fields": {"m_DetectionMode": [")" +
         mode + R"("], "m_TargetTag": "Player", "m_TargetLayerMask": 64, "m_MaxCollisionCount": 16,
      "m_ViewDistance": 12, "m_FieldOfViewAngle": 120, "m_Offset": [0, 1.5, 0], "m_TargetOffset": [0, 1, 0],
      "m_DisableAgentColliderLayer": true, "m_ReturnedEntity": {"variable": "Target"}}}}})";
}

// The island enemies' own tree, read from the content folder.
std::string IslandEnemyTree() {
  const std::string path = std::string(GAME_CONTENT_DIR) + "/assets/ai/IslandEnemy.json";
  engine::Result<std::string> text = engine::ReadRegularFile(path, path);
  if (!text) return "";
  engine::Result<nlohmann::json> doc = engine::ParseJsonSafely<nlohmann::json>(*text, path);
  if (!doc || !doc->contains("fields")) return "";
  return (*doc)["fields"]["definition"].dump();
}

void RunSensing(benchmark::State& state, const std::string& mode) {
  game::RegisterNPCBehaviourTreeTasks(engine::TaskRegistry::Global());
  const std::string definition = mode == "IslandEnemy" ? IslandEnemyTree() : SightTree(mode);
  engine::BehaviorTreeAssetResult loaded = engine::BehaviorTreeAsset::LoadFromJson(definition, "bench tree");
  if (!loaded.Ok()) {
    state.SkipWithError(loaded.Error().c_str());
    return;
  }
  engine::World world;
  world.MakeCurrent();
  engine::GameObject* player = world.CreateGameObject("player");
  player->SetTag("Player");
  player->SetLayer(6);
  player->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
  player->AddComponent<BenchPlayer>();
  // A few walls between the rows, so some lines of sight are blocked.
  for (int w = 0; w < 4; ++w) {
    engine::GameObject* wall = world.CreateGameObject("wall");
    wall->GetTransform().SetPosition({-12.0f + 8.0f * static_cast<float>(w), 1, 3});
    wall->AddComponent<engine::BoxCollider>()->SetSize({3, 2, 0.3f});
  }
  for (int i = 0; i < 100; ++i) {
    engine::GameObject* go = world.CreateGameObject("enemy");
    const engine::Vector3 at{-13.5f + 3.0f * static_cast<float>(i % 10), 0, -13.5f + 3.0f * static_cast<float>(i / 10)};
    go->GetTransform().SetPosition(at);
    // Half face the player, half face away.
    const engine::Vector3 look = i % 2 == 0 ? engine::Vector3{0, 0, 0} - at : at;
    if (look.SqrMagnitude() > 1e-6f) go->GetTransform().SetRotation(engine::Quaternion::LookRotation(look));
    go->SetLayer(9);
    go->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
    go->AddComponent<game::EnemyBase>();
    auto* tree = go->AddComponent<engine::BehaviorTree>();
    tree->SetAsset(*loaded);
    tree->EnableBehavior();
  }
  world.Frame(0.02f);
  engine::Physics::SyncTransforms();
  engine::AISystem& system = world.GetOrAddSystem<engine::AISystem>();
  system.TickAll();  // first ticks gather each enemy's colliders and make its buffer
  int seen = 0;
  for (auto _ : state) system.TickAll();
  world.ForEachRootObject([&](engine::GameObject& go) {
    if (auto* tree = go.GetComponent<engine::BehaviorTree>()) {
      if (auto* target = tree->GetVariable<engine::Ref<game::EntityBase>>("Target"); target && target->value) ++seen;
    }
  });
  state.counters["enemies"] = 100;
  state.counters["seeing_the_player"] = seen;
}

void BM_SensingTick100EnemiesByTag(benchmark::State& state) { RunSensing(state, "Tag"); }
void BM_SensingTick100EnemiesByLayer(benchmark::State& state) { RunSensing(state, "LayerMask"); }
// The whole island-enemy tree: sense, then fight (turn and run at the
// player) or stand; enemies that see the player hold it as their target.
void BM_IslandEnemyTreeTick100Enemies(benchmark::State& state) { RunSensing(state, "IslandEnemy"); }
BENCHMARK(BM_SensingTick100EnemiesByTag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SensingTick100EnemiesByLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IslandEnemyTreeTick100Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
