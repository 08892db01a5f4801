// The attack button's target choice: one near search (the overlap query and
// the scoring) among a crowd of enemies around the player, the cost a
// release of the attack button adds to its frame.

#include "EntityBase.h"
#include "Human/Player/NearPlayerAttack.h"
#include "Human/Player/PlayerCharacter.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Times NearPlayerAttack::GetTarget over a fixed crowd. Each run builds its scene once: a view
// object set as the global camera transform, a player, the search component that refers to it, and
// enemies with a collider and an entity each. One untimed frame runs before the loop, and the loop
// itself moves nothing, so each iteration repeats the same search.
class BenchEnemy final : public game::EntityBase {
 public:
  bool IsDeathObject() const override { return false; }
  void EntityStart() override {}
};

void BM_NearTargetSearch(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  auto world = std::make_unique<engine::World>();
  world->MakeCurrent();
  engine::GameObject* view = world->CreateGameObject("view");
  game::GlobalVariables::mainCameraTransform = &view->GetTransform();
  auto* player = world->CreateGameObject("player")->AddComponent<game::PlayerCharacter>();
  auto* near = world->CreateGameObject("targeting")->AddComponent<game::NearPlayerAttack>();
  near->player = player;
  near->near_range = 12.0f;
  // Must name the same layer as SetLayer in the loop below, or the mask leaves the enemies out.
  near->EnemyLayerMask = engine::LayerMask::FromLayer(9);
  const int enemies = static_cast<int>(state.range(0));
  for (int i = 0; i < enemies; ++i) {
    engine::GameObject* go = world->CreateGameObject("enemy" + std::to_string(i));
    go->SetLayer(9);
    // The angle grows by about 2.4 radians per enemy and the radius cycles from 2 to 10, so the
    // crowd spreads around the origin and stays inside the near_range of 12. Enemy 10, for
    // example, gets radius 3.
    const float a = static_cast<float>(i) * 2.399963f;
    const float r = 2.0f + static_cast<float>(i % 9);
    go->GetTransform().SetPosition({r * std::sin(a), 0.0f, r * std::cos(a)});
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    go->AddComponent<BenchEnemy>();
  }
  world->Frame(0.02f);
  for (auto _ : state) benchmark::DoNotOptimize(near->GetTarget(-1.0f));
  world.reset();
}
BENCHMARK(BM_NearTargetSearch)->Arg(3)->Arg(10)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
