// Tag searches against the number of objects in the world: a search reads
// its tag's list, so its cost follows what the tag holds, not the world's
// size. The walk of every object that searches used to make is measured
// beside it for comparison, and so is a search right after a tagged object
// moved (the tag's list is ordered again).
//
// The world: roots of 10 children each; one object tagged "Player" and 100
// tagged "Respawn" spread over the hierarchy, the rest untagged.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TaggedWorld {
  explicit TaggedWorld(int64_t count) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    const int64_t spacing = count / 100;
    engine::GameObject* root = nullptr;
    for (int64_t i = 0; i < count; ++i) {
      engine::GameObject* go = world->CreateGameObject("o");
      if (i % 11 == 0) {
        root = go;
      } else {
        go->GetTransform().SetParent(&root->GetTransform(), false);
      }
      if (i == count / 2) go->SetTag("Player");
      if (spacing > 0 && i % spacing == 1) {
        go->SetTag("Respawn");
        respawns.push_back(go);
      }
    }
  }
  std::unique_ptr<engine::World> world;
  std::vector<engine::GameObject*> respawns;
};

void BM_FindWithTag(benchmark::State& state) {
  TaggedWorld w(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::GameObject::FindWithTag("Player"));
}
BENCHMARK(BM_FindWithTag)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FindGameObjectsWithTagIntoBuffer(benchmark::State& state) {
  TaggedWorld w(state.range(0));
  std::vector<engine::GameObject*> found;
  for (auto _ : state) {
    engine::GameObject::FindGameObjectsWithTag("Respawn", found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_FindGameObjectsWithTagIntoBuffer)->Arg(1000)->Arg(10000)->Arg(100000);

// A tagged object changes parent before each search: the tag's 100 objects
// are ordered again (the other tags keep their order).
void BM_FindGameObjectsWithTagAfterAMove(benchmark::State& state) {
  TaggedWorld w(state.range(0));
  std::vector<engine::GameObject*> found;
  engine::GameObject* mover = w.respawns.front();
  engine::Transform* homes[2] = {mover->GetTransform().GetParent(), &w.respawns.back()->GetTransform()};
  int flip = 0;
  for (auto _ : state) {
    mover->GetTransform().SetParent(homes[flip ^= 1], false);
    engine::GameObject::FindGameObjectsWithTag("Respawn", found);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_FindGameObjectsWithTagAfterAMove)->Arg(1000)->Arg(10000)->Arg(100000);

// What a search cost before the index: every loaded object visited.
void BM_TagSearchByWalk(benchmark::State& state) {
  TaggedWorld w(state.range(0));
  std::vector<engine::GameObject*> found;
  std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    if (go.CompareTag("Respawn")) found.push_back(&go);
    for (engine::Transform* child : go.GetTransform().Children()) visit(child->GetGameObject());
  };
  for (auto _ : state) {
    found.clear();
    w.world->ForEachRootObject(visit);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_TagSearchByWalk)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
