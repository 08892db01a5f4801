// Per-frame dispatch: the cost of one Update call, for one type laid out in a
// row and for a mixed population of four types (goals: at most 5 ns a call at
// 10,000 components, 8 ns at 100,000).
//
// The mixed population is the game's case: components of several types are
// created in random order, and they start in an order that has nothing to do
// with where they sit in memory (objects switched on over time).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Four types of different sizes (so they land in different heap bins), each
// touching its own state the way a small game behaviour does.
class Ticker : public engine::Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};
class Mover : public engine::Component {
 public:
  float position = 0.0f;
  float speed = 1.5f;
  void Update() override { position += speed; }
};
class Counter : public engine::Component {
 public:
  std::array<int, 8> counts{};
  uint32_t next = 0;
  void Update() override { ++counts[next++ & 7u]; }
};
class Blinker : public engine::Component {
 public:
  std::array<float, 24> padding{};
  float phase = 0.0f;
  bool on = false;
  void Update() override {
    phase += 0.25f;
    if (phase > 1.0f) {
      phase = 0.0f;
      on = !on;
    }
  }
};

void AddOneOfFourTypes(engine::GameObject& go, uint32_t pick) {
  switch (pick) {
    case 0:
      go.AddComponent<Ticker>();
      break;
    case 1:
      go.AddComponent<Mover>();
      break;
    case 2:
      go.AddComponent<Counter>();
      break;
    default:
      go.AddComponent<Blinker>();
      break;
  }
}

void ReportPerCall(benchmark::State& state, int64_t count) {
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Frame(0) runs no fixed step: what is left is the Update phase and the fixed
// costs of a frame, which are small beside 1,000 calls and more.
void BM_UpdateDispatchOneType(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  world.MakeCurrent();
  for (int i = 0; i < count; ++i) world.CreateGameObject("t")->AddComponent<Ticker>();
  world.Frame(0.0f);  // start pass
  for (auto _ : state) world.Frame(0.0f);
  ReportPerCall(state, count);
}
BENCHMARK(BM_UpdateDispatchOneType)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_UpdateDispatchMixed(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  world.MakeCurrent();
  std::mt19937 random(12345);
  std::vector<engine::GameObject*> objects;
  objects.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = world.CreateGameObject("m");
    go->SetActive(false);
    AddOneOfFourTypes(*go, random() % 4);
    objects.push_back(go);
  }
  std::shuffle(objects.begin(), objects.end(), random);
  for (engine::GameObject* go : objects) go->SetActive(true);
  world.Frame(0.0f);  // start pass
  for (auto _ : state) world.Frame(0.0f);
  ReportPerCall(state, count);
}
BENCHMARK(BM_UpdateDispatchMixed)->Arg(1000)->Arg(10000)->Arg(100000);

// Four types allocated in mixed order, started in the order they were made (a
// scene load): the list's order follows the heap's.
void BM_UpdateDispatchMixedInOrder(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  world.MakeCurrent();
  std::mt19937 random(12345);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = world.CreateGameObject("m");
    AddOneOfFourTypes(*go, random() % 4);
  }
  world.Frame(0.0f);  // start pass
  for (auto _ : state) world.Frame(0.0f);
  ReportPerCall(state, count);
}
BENCHMARK(BM_UpdateDispatchMixedInOrder)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
