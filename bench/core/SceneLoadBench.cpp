// Loading and unloading a scene file through the registry, timed apart, for
// flat roots and for deep trees (goal: 10,000 objects in at most 12 times the
// time of 1,000, for both load and teardown).
//
// Both sizes are measured under the same conditions, so that the ratio says
// something about the code and not about the machine: the allocator has held
// one world of that size before the first timed pass, and every timed pass
// starts with the caches emptied (a scene loads or unloads after a frame of
// other work, not right after itself). Each case runs a fixed number of
// passes, nine times over; read the medians.

#include "engine/core/AppPaths.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Spinner : public engine::Component {
 public:
  float speed = 1.0f;
  int ticks = 0;
  engine::Ref<Spinner> next;
  std::string label = "spinner";
  void Update() override { ++ticks; }
};

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  engine::TypeRegistry::Instance()
      .RegisterComponent<Spinner>("BenchSpinner")
      .Field("speed", &Spinner::speed)
      .Field("next", &Spinner::next)
      .Field("label", &Spinner::label);
  done = true;
}

// Chains this deep make the deep trees (the scene format nests two levels per object).
constexpr int kTreeDepth = 50;

void WriteObject(std::ostream& out, int id, int objects) {
  out << "{\"id\": \"o" << id << "\", \"name\": \"Object " << id << "\", \"position\": [" << id << ", 0, 1],"
      << " \"rotation\": [0, " << (id % 360) << ", 0], \"components\": [{\"type\": \"BenchSpinner\", \"fields\": "
      << "{\"speed\": 2.5, \"label\": \"s" << id << "\", \"next\": {\"ref\": \"o" << ((id + 1) % objects) << "\"}}}]";
}

// Every component names the next one (forward references across the file).
std::string SceneText(int objects, bool deep) {
  std::ostringstream out;
  out << "{\"objects\": [";
  int id = 0;
  bool firstRoot = true;
  while (id < objects) {
    if (!firstRoot) out << ",";
    firstRoot = false;
    const int depth = deep ? std::min(kTreeDepth, objects - id) : 1;
    for (int level = 0; level < depth; ++level) {
      WriteObject(out, id++, objects);
      if (level + 1 < depth) out << ", \"children\": [";
    }
    for (int level = 0; level < depth; ++level) {
      out << "}";
      if (level + 1 < depth) out << "]";
    }
  }
  out << "]}";
  return out.str();
}

struct BenchContent {
  std::filesystem::path root;
  BenchContent(int objects, bool deep) {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() /
           ("engine-bench-content-" + std::to_string(::getpid()) + "-" + std::to_string(objects) + (deep ? "d" : "f"));
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["Bench"]})";
    std::ofstream(root / "scenes" / "Bench.json") << SceneText(objects, deep);
    engine::AppPaths::SetContentRoot(root.string());
  }
  ~BenchContent() { std::filesystem::remove_all(root); }
};

// Writes through a buffer larger than the last-level cache.
void EvictCaches() {
  static std::vector<unsigned char> buffer(size_t{64} << 20);
  static unsigned char round = 0;
  ++round;
  for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = round;
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

std::unique_ptr<engine::World> LoadBenchScene(benchmark::State& state) {
  auto world = std::make_unique<engine::World>();
  world->MakeCurrent();
  auto op = world->GetSceneManager().LoadScene("Bench", engine::LoadSceneMode::Single);
  if (op->Failed()) {
    state.SkipWithError(op->Error().c_str());
    return nullptr;
  }
  return world;
}

// One untimed load and teardown of the same scene: the heap has grown to the
// size of the case before the first timed pass, at both sizes alike.
bool WarmAllocator(benchmark::State& state) {
  auto world = LoadBenchScene(state);
  if (!world) return false;
  world->Frame(0.0f);
  world.reset();
  return true;
}

constexpr int kPasses = 5;
constexpr int kRepetitions = 9;

// One case's scene on disk, loaded and torn down once untimed. range(0): objects; range(1): 0 flat roots, 1 deep trees.
struct SceneCase {
  int objects;
  BenchContent content;
  bool ready;
  explicit SceneCase(benchmark::State& state)
      : objects(Prepare(state)), content(objects, state.range(1) != 0), ready(WarmAllocator(state)) {}

 private:
  static int Prepare(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    RegisterOnce();
    return static_cast<int>(state.range(0));
  }
};

// Both sizes and both shapes, each a fixed number of passes nine times over.
void SceneCases(benchmark::internal::Benchmark* bench) {
  bench->ArgsProduct({{1000, 10000}, {0, 1}})
      ->ArgNames({"objects", "deep"})
      ->Iterations(kPasses)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond);
}

void BM_SceneLoad(benchmark::State& state) {
  const SceneCase prepared(state);
  if (!prepared.ready) return;
  for (auto _ : state) {
    state.PauseTiming();
    EvictCaches();
    state.ResumeTiming();
    auto world = LoadBenchScene(state);
    if (!world) break;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * prepared.objects);
}
BENCHMARK(BM_SceneLoad)->Apply(SceneCases);

void BM_SceneTeardown(benchmark::State& state) {
  const SceneCase prepared(state);
  if (!prepared.ready) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = LoadBenchScene(state);
    if (!world) break;
    world->Frame(0.0f);  // started and in the phase lists, as a played scene is
    engine::Scene* scene = world->GetSceneManager().GetSceneByName("Bench");
    EvictCaches();
    state.ResumeTiming();
    world->DestroyScene(*scene);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * prepared.objects);
}
BENCHMARK(BM_SceneTeardown)->Apply(SceneCases);

}  // namespace

BENCHMARK_MAIN();
