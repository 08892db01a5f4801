// The whole game's start-up and frame, from the real content: the cost of the
// "Loading" → "MainMap" reveal, and of one frame of the running game.

#include "RegisterAllTypes.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/persistence/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct GameRun {
  std::filesystem::path data;
  std::unique_ptr<engine::World> world;

  GameRun() {
    static bool registered = false;
    if (!registered) {
      RegisterAllTypes(engine::TypeRegistry::Instance());
      std::string error;
      engine::ProjectSettings::Get().LoadFromFile(std::string(GAME_CONTENT_DIR) + "/settings/project.json", error);
      registered = true;
    }
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::AppPaths::SetContentRoot(GAME_CONTENT_DIR);
    data = std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::PlayerPrefs::Open(data / "prefs.json");
    engine::SaveFile::Open(data / "shared_values.json");
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
  }
  ~GameRun() {
    world.reset();
    engine::PlayerPrefs::Close();
    engine::SaveFile::Close();
    std::filesystem::remove_all(data);
  }
  // Loads "Loading" and steps until the game scene is revealed.
  bool Start() {
    engine::SceneManager& scenes = world->GetSceneManager();
    if (scenes.LoadScene("Loading", engine::LoadSceneMode::Single)->Failed()) return false;
    for (int i = 0; i < 600 && !scenes.GetSceneByName("MainMap"); ++i) world->Frame(1.0f / 60);
    for (int i = 0; i < 600 && scenes.GetSceneByName("Loading"); ++i) world->Frame(1.0f / 60);
    return scenes.GetSceneByName("MainMap") != nullptr;
  }
};

void BM_StartUpToMainMap(benchmark::State& state) {
  for (auto _ : state) {
    GameRun run;
    if (!run.Start()) {
      state.SkipWithError("the start-up did not reveal MainMap");
      return;
    }
  }
}
BENCHMARK(BM_StartUpToMainMap)->Unit(benchmark::kMillisecond);

void BM_GameFrame(benchmark::State& state) {
  GameRun run;
  if (!run.Start()) {
    state.SkipWithError("the start-up did not reveal MainMap");
    return;
  }
  for (auto _ : state) run.world->Frame(1.0f / 60);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
