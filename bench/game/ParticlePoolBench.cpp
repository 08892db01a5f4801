// A hit spark taken from a warm pool, as the damage step does on every hit,
// with some copies still busy in front of the free one; and the copy's trip
// back when its effect ends.

#include "Particle/HitParticleObject.h"
#include "Particle/HitParticlePool.h"
#include "Particle/ParticleTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct WarmPool {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  game::HitParticlePool* pool = nullptr;

  WarmPool() {
    static bool registered = false;
    if (!registered) {
      engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
      engine::RegisterCoreTypes(registry);
      engine::RegisterRenderTypes(registry);
      game::RegisterParticleTypes(registry);
      registered = true;
    }
    engine::Log::SetLevel(engine::LogLevel::Error);
    world->MakeCurrent();
    engine::GameObject* spark = world->CreateHeldGameObject("Spark");
    spark->SetActive(false);
    auto* system = spark->AddComponent<engine::ParticleSystem>();
    system->loop = false;
    system->duration = 0.3f;
    system->startLifetime = 0.25f;
    system->emissionRate = 0.0f;
    system->burstCount = 12;
    spark->AddComponent<game::HitParticleObject>()->selfParticle = system;
    pool = world->CreateGameObject("Hit Particle Pool")->AddComponent<game::HitParticlePool>();
    pool->particlePrefab = spark->GetComponent<game::HitParticleObject>();
    world->Frame(1.0f / 60.0f);  // the first frame makes the copies
  }
};

// range(0): copies still burning ahead of the free one (the pool holds 10).
void BM_HitSparkFromWarmPool(benchmark::State& state) {
  WarmPool warm;
  const auto busy = static_cast<size_t>(state.range(0));
  for (size_t i = 0; i < busy; ++i) warm.pool->GetPooledParticle();
  engine::GameObject& next = warm.pool->particlePool[busy]->GetGameObject();
  float x = 0.0f;
  for (auto _ : state) {
    warm.pool->PlayParticleInPool({x, 1.0f, 0.0f});
    x += 1.0f;
    // Back in the pool, as its stop callback would do it.
    next.SetActive(false);
  }
  if (warm.pool->particlePool.size() != 10) state.SkipWithError("the pool grew");
}
BENCHMARK(BM_HitSparkFromWarmPool)->Arg(0)->Arg(9);

// A whole hit's life: taken, burning through its frames, switched off by its
// stop callback. Per iteration: one spark and the 20 frames it lives.
void BM_HitSparkLifetime(benchmark::State& state) {
  WarmPool warm;
  for (auto _ : state) {
    warm.pool->PlayParticleInPool({0.0f, 1.0f, 0.0f});
    for (int f = 0; f < 20; ++f) warm.world->Frame(1.0f / 60.0f);
  }
  if (warm.pool->particlePool.size() != 10) state.SkipWithError("the pool grew");
}
BENCHMARK(BM_HitSparkLifetime);

}  // namespace

BENCHMARK_MAIN();
