// Loading a scene of 1,000 objects through the registry, and the per-frame
// dispatch cost of Update over 10,000 components (goal: at most 5 ns a call).

#include "engine/core/AppPaths.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Times two separate costs with the same small component: loading a scene file into a new world,
// and running Update over many components. For the load, the type is registered and the scene is
// written under a temporary content root before the loop, because LoadScene is given only a name;
// the directory is removed after the loop. The dispatch case uses no files and adds its components
// directly.
class Spinner : public engine::Component {
 public:
  float speed = 1.0f;
  int ticks = 0;
  engine::Ref<Spinner> next;
  std::string label = "spinner";
  void Update() override { ++ticks; }
};

void Register() {
  engine::TypeRegistry::Instance()
      .RegisterComponent<Spinner>("BenchSpinner")
      .Field("speed", &Spinner::speed)
      .Field("next", &Spinner::next)
      .Field("label", &Spinner::label);
}

std::filesystem::path WriteScene(int objects) {
  namespace fs = std::filesystem;
  // The process id keeps two runs at the same time from writing into, or deleting, each other's
  // directory.
  fs::path root = fs::temp_directory_path() / ("engine-bench-content-" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["Bench"]})";
  std::ofstream out(root / "scenes" / "Bench.json");
  out << "{\"objects\": [";
  for (int i = 0; i < objects; ++i) {
    if (i) out << ",";
    // Half the objects are children, every component names the next one (forward references).
    const bool child = (i % 2) == 1;
    // The modulo closes the chain of references: with 1,000 objects, o0 names o1 and o999 names
    // o0, so each id that is named exists in the file.
    out << "{\"id\": \"o" << i << "\", \"name\": \"Object " << i << "\", \"position\": [" << i << ", 0, 1],"
        << " \"rotation\": [0, " << (i % 360) << ", 0], \"components\": [{\"type\": \"BenchSpinner\", \"fields\": "
        << "{\"speed\": 2.5, \"label\": \"s" << i << "\", \"next\": {\"ref\": \"o" << ((i + 1) % objects) << "\"}}}]";
    // Odd objects get an empty list and nothing is nested in it, so every object is written as a
    // root.
    if (child) out << ", \"children\": []";
    out << "}";
  }
  out << "]}";
  return root;
}

void BM_LoadScene1000Objects(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  Register();
  const auto root = WriteScene(1000);
  engine::AppPaths::SetContentRoot(root.string());
  for (auto _ : state) {
    // The world lives inside the iteration, so the time also covers its construction and its
    // teardown.
    engine::World world;
    world.MakeCurrent();
    auto op = world.GetSceneManager().LoadScene("Bench", engine::LoadSceneMode::Single);
    if (op->Failed()) state.SkipWithError(op->Error().c_str());
    benchmark::DoNotOptimize(op->IsDone());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

void BM_UpdateDispatch10000(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::World world;
  world.MakeCurrent();
  constexpr int kCount = 10000;
  for (int i = 0; i < kCount; ++i) world.CreateGameObject("s")->AddComponent<Spinner>();
  world.Frame(0.0f);  // Start pass
  for (auto _ : state) world.Frame(0.0f);
  state.SetItemsProcessed(state.iterations() * kCount);
  // The rate is updates per second, and kInvert turns it into seconds per update: 10,000 updates
  // in 50 microseconds give 5e-9, which is 5 ns.
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch10000);

}  // namespace

BENCHMARK_MAIN();
