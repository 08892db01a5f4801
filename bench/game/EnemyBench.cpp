// An island's worth of enemies at rest: one frame of 100 enemy groups, each
// with its patrol points re-drawn every 5 s and its leash checked every
// frame, the enemies standing on the ground under their locomotion's
// gravity and landing step, half of them chasing the player.

#include "Human/BasicBehaviour.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemyMoveBehaviour.h"
#include "Human/Enemy/EnemyPlayerMoveBehaviour.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "Human/Enemy/PatrolPointRandom.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Adds nothing of its own, so the measured enemies run EnemyBase's behaviour unchanged.
class BenchEnemy final : public game::EnemyBase {};

// Builds the whole scene in its constructor, so a benchmark that holds one has only frames left to
// time. The world owns the objects; `enemies` holds plain pointers that are good only while
// `world` lives. Each enemy is a small tree: group, then holder, then the body with its children,
// with the patrol points beside the body under the holder.
struct Island {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::vector<BenchEnemy*> enemies;

  explicit Island(int count) {
    world->MakeCurrent();
    engine::Log::SetLevel(engine::LogLevel::Error);
    world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
    engine::GameObject* ground = world->CreateGameObject("ground");
    ground->SetLayer(13);
    // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0, the height the
    // groups are placed at.
    ground->GetTransform().SetPosition(engine::Vector3{0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3{400, 1, 400});
    for (int i = 0; i < count; ++i) {
      const std::string id = "enemy" + std::to_string(i);
      engine::GameObject* group = world->CreateGameObject(id + "-group");
      // Ten groups to a row, 8 units apart, with integer division picking the row: i = 37 lands at
      // x = 7 * 8 = 56, z = 3 * 8 = 24. A hundred groups span 0 to 72 on both axes, well inside
      // the ground box.
      group->GetTransform().SetPosition(
          engine::Vector3{static_cast<float>(i % 10) * 8, 0, static_cast<float>(i / 10) * 8});
      // The group stays inactive while it is put together and is switched on only after the
      // enemy's links and the three patrol points are set, so its components go live with those in
      // place.
      group->SetActive(false);
      auto* patrol = group->AddComponent<game::PatrolPointRandom>();
      engine::GameObject* holder = world->CreateGameObject(id + "-holder");
      holder->GetTransform().SetParent(&group->GetTransform(), false);
      engine::GameObject* body = world->CreateGameObject(id);
      body->GetTransform().SetParent(&holder->GetTransform(), false);
      body->GetTransform().SetLocalPosition(engine::Vector3{0, 0.05f, 0});
      auto* enemy = body->AddComponent<BenchEnemy>();
      enemy->Entity_Unique_ID = id;
      enemy->IsTargetingPlayer = i % 2 == 0;
      enemy->characterController = body->AddComponent<engine::CharacterController>();
      auto* manager = body->AddComponent<game::BasicBehaviour>();
      // The links run both ways: the manager and the move behaviour name the enemy as their
      // source, and the enemy points back at both. The benchmark later reads `isGrounded` through
      // `basicBehavior`.
      manager->source_entity = enemy;
      auto* move = body->AddComponent<game::EnemyMoveBehaviour>();
      move->source_entity = enemy;
      enemy->basicBehavior = manager;
      enemy->moveBehaviour = move;
      body->AddComponent<engine::NavMeshAgent>();
      // Four bare children per body, 400 for a hundred enemies, so each enemy that moves has a
      // transform hierarchy below it.
      for (int c = 0; c < 4; ++c) {
        world->CreateGameObject(id + "-child")->GetTransform().SetParent(&body->GetTransform(), false);
      }
      // Makes a patrol point under the holder rather than under the body, so the points don't
      // travel with the enemy that walks between them. The world owns the object behind the
      // returned transform.
      auto point = [&](const char* name) {
        engine::GameObject* p = world->CreateGameObject(id + name);
        p->GetTransform().SetParent(&holder->GetTransform(), false);
        return &p->GetTransform();
      };
      patrol->spawn_point = point("-spawn");
      patrol->patrol_1 = point("-patrol1");
      patrol->patrol_2 = point("-patrol2");
      group->SetActive(true);
      enemies.push_back(enemy);
    }
    // 120 steps of 1/60 s are two simulated seconds, enough for the 0.05 drop, and they pass in
    // the constructor, outside the timed loop.
    for (int i = 0; i < 120; ++i) world->Frame(1.0f / 60.0f);  // settled on the ground
  }
};

// Only the world's frames are timed. The `grounded` counter is read once after the last frame as a
// check on the scene: 100 means every enemy ended up standing, and a lower figure means the timing
// covers some that were not on the ground.
void BM_FrameWith100IslandEnemiesPatrolling(benchmark::State& state) {
  Island island(100);
  for (auto _ : state) island.world->Frame(1.0f / 60.0f);
  int grounded = 0;
  for (BenchEnemy* e : island.enemies) grounded += e->basicBehavior->isGrounded ? 1 : 0;
  state.counters["grounded"] = grounded;
}
BENCHMARK(BM_FrameWith100IslandEnemiesPatrolling)->Unit(benchmark::kMicrosecond);

// Player-like enemies round the player, ticked once per frame as their trees
// do: half of them circling, half walking in and standing (the rest
// restarting each tick in range), all under their locomotion's gravity.
void BM_FrameWith20PlayerLikeEnemiesCirclingAndApproaching(benchmark::State& state) {
  // Declared before the list of foes and the lambda that use it, so it is destroyed after them.
  auto world = std::make_unique<engine::World>();
  world->MakeCurrent();
  engine::Log::SetLevel(engine::LogLevel::Error);
  world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
  engine::GameObject* ground = world->CreateGameObject("ground");
  ground->SetLayer(13);
  ground->GetTransform().SetPosition(engine::Vector3{0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3{400, 1, 400});
  engine::GameObject* hero = world->CreateGameObject("player");
  auto* player = hero->AddComponent<game::PlayerCharacter>();
  player->moveBehaviour = hero->AddComponent<game::MoveBehaviour>();
  std::vector<game::PlayerEnemyEntityBase*> foes;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* body = world->CreateGameObject("foe" + std::to_string(i));
    body->SetActive(false);
    // Steps of 0.314 rad, about 18 degrees, spread 20 foes over 6.28 rad, almost exactly one turn.
    // For i = 5 the angle is 1.57 and the radius 1, so the foe stands at about (1, 0.05, 0).
    const float angle = static_cast<float>(i) * 0.314f;
    // The parity must match the one in `frame` below: even foes start 6 units out and circle, odd
    // ones start 1 unit out and approach.
    const float radius = i % 2 == 0 ? 6.0f : 1.0f;
    body->GetTransform().SetPosition(engine::Vector3{radius * std::sin(angle), 0.05f, radius * std::cos(angle)});
    auto* foe = body->AddComponent<game::PlayerEnemyEntityBase>();
    foe->Entity_Unique_ID = body->GetName();
    foe->player = player;
    auto* controller = body->AddComponent<engine::CharacterController>();
    // With a height of 1.8, a centre at 0.9 puts the capsule's bottom at the body's origin, so the
    // foe starts 0.05 above the ground.
    controller->SetCenter(engine::Vector3{0, 0.9f, 0});
    controller->SetRadius(0.4f);
    controller->SetHeight(1.8f);
    foe->characterController = controller;
    auto* manager = body->AddComponent<game::BasicBehaviour>();
    manager->source_entity = foe;
    auto* move = body->AddComponent<game::EnemyPlayerMoveBehaviour>();
    move->source_entity = foe;
    move->enemy_playerCharacter = foe;
    foe->basicBehavior = manager;
    foe->moveBehaviour = move;
    for (int c = 0; c < 4; ++c) {
      world->CreateGameObject("child")->GetTransform().SetParent(&body->GetTransform(), false);
    }
    body->SetActive(true);
    foes.push_back(foe);
  }
  // One tick for every foe, then one world step, so the movement asked for is already set when the
  // frame runs. The warm-up and the timed loop share it, which means the measured time includes
  // the 20 move calls.
  auto frame = [&] {
    for (size_t i = 0; i < foes.size(); ++i) {
      if (i % 2 == 0) {
        foes[i]->MoveAroundPlayer();
      } else {
        foes[i]->MoveToPlayer();
      }
    }
    world->Frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 120; ++i) frame();  // settled on the ground
  for (auto _ : state) frame();
  // Here 20 is the full count.
  int grounded = 0;
  for (game::PlayerEnemyEntityBase* e : foes) grounded += e->basicBehavior->isGrounded ? 1 : 0;
  state.counters["grounded"] = grounded;
}
BENCHMARK(BM_FrameWith20PlayerLikeEnemiesCirclingAndApproaching)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
