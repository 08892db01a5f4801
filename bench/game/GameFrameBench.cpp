// The whole game's start-up and frame, from the real content: what a launch
// does step by step (type registration, settings, saved records, services with
// their worker thread, the start scene and its first frame), the launch of the
// game process itself, the "Loading" → "MainMap" reveal, and one frame of the
// running game: the player standing on the starter island, and the player
// running, turning back every two seconds, and jumping.

#include "RegisterAllTypes.h"

#include "Boat/BoatController.h"
#include "Environment/DontDestroyLoadManager.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/services/ServiceSettingsLoader.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesSystem.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path TempFolder(const char* what) {
  return std::filesystem::temp_directory_path() / (std::string(what) + "-" + std::to_string(::getpid()));
}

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

// One MainMap frame with every island spawner filled (the enemies' trees,
// agents on the islands' nav meshes and controllers all live): /0 with the
// player at its spawn and every enemy patrolling, /1 with the player standing
// among the starter island's pirates, so a few of them chase and punch it.
// Counters: the frame's mean and 99th percentile in microseconds (each frame
// timed on its own), the enemies alive, their running trees and agents on a mesh.
void BM_GameFrameIslandEnemies(benchmark::State& state) {
  GameRun run;
  if (!run.Start()) {
    state.SkipWithError("the start-up did not reveal MainMap");
    return;
  }
  auto* player = engine::FindObjectOfType<game::PlayerCharacter>();
  if (!player) {
    state.SkipWithError("no player");
    return;
  }
  if (state.range(0) == 1) player->GetTransform().SetPosition(engine::Vector3{-9, 0.1f, 3});
  for (int i = 0; i < 120; ++i) run.world->Frame(1.0f / 60);
  std::vector<double> frames;
  frames.reserve(1 << 16);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    run.world->Frame(1.0f / 60);
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  int alive = 0;
  int trees = 0;
  int agents = 0;
  for (const game::EnemySpawner* spawner : engine::FindObjectsOfType<game::EnemySpawner>(true)) {
    for (const auto& enemy : spawner->enemies) {
      if (!enemy || enemy->IsDeath) continue;
      ++alive;
      if (enemy->behaviorTree && enemy->behaviorTree->IsRunning()) ++trees;
      if (enemy->Entity_navmeshAgent && enemy->Entity_navmeshAgent->IsOnNavMesh()) ++agents;
    }
  }
  if (!frames.empty()) {
    double sum = 0;
    for (double f : frames) sum += f;
    std::sort(frames.begin(), frames.end());
    state.counters["mean_us"] = sum / static_cast<double>(frames.size());
    state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  }
  state.counters["enemies"] = alive;
  state.counters["trees"] = trees;
  state.counters["agents"] = agents;
}
BENCHMARK(BM_GameFrameIslandEnemies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// MainMap with the player running west and east across the starter island
// (two seconds each way, a jump every second), so the frame holds the stick,
// the ground check, the capsule's moves against the three islands and the
// animator's running and jumping states.
void BM_GameFrameRunning(benchmark::State& state) {
  GameRun run;
  if (!run.Start()) {
    state.SkipWithError("the start-up did not reveal MainMap");
    return;
  }
  engine::InputDriver input(*run.world);
  long frame = 0;
  bool east = false;  // from the spawn point west first, so the run stays on the island
  input.KeyDown(engine::KeyCode::A);
  for (auto _ : state) {
    if (frame % 120 == 0 && frame > 0) {
      input.KeyUp(east ? engine::KeyCode::D : engine::KeyCode::A);
      east = !east;
      input.KeyDown(east ? engine::KeyCode::D : engine::KeyCode::A);
    }
    if (frame % 60 == 30) input.KeyDown(engine::KeyCode::Space);
    if (frame % 60 == 32) input.KeyUp(engine::KeyCode::Space);
    run.world->Frame(1.0f / 60);
    ++frame;
  }
  // Where the run left the player: on the island (y near 0), not in the sea.
  if (const game::PlayerCharacter* player = engine::FindObjectOfType<game::PlayerCharacter>()) {
    state.counters["player_x"] = player->GetTransform().GetPosition().x;
    state.counters["player_y"] = player->GetTransform().GetPosition().y;
  }
}
BENCHMARK(BM_GameFrameRunning)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- world streaming

// The island streaming's share of a frame: one physics step of the load
// manager on MainMap (the island lookup every 51st step, the report counter
// every step), with the player crossing between the starter and the jungle
// island every lookup, so every lookup swaps the islands' object lists.
void BM_IslandStreamingStep(benchmark::State& state) {
  GameRun run;
  game::DontDestroyLoadManager* streaming = run.Start() ? game::DontDestroyLoadManager::instance.Get() : nullptr;
  game::PlayerCharacter* player = engine::FindObjectOfType<game::PlayerCharacter>();
  if (!streaming || !player) {
    state.SkipWithError("MainMap has no island streaming or no player");
    return;
  }
  const engine::Vector3 home = player->GetTransform().GetPosition();
  long step = 0;
  for (auto _ : state) {
    if (step % 51 == 0) player->GetTransform().SetPosition((step / 51) % 2 ? home : engine::Vector3{52, 0.1f, 0});
    streaming->FixedUpdate();
    ++step;
  }
  state.counters["swaps"] = static_cast<double>(step / 51);
}
BENCHMARK(BM_IslandStreamingStep)->Unit(benchmark::kNanosecond);

// The worst step: a lookup that swaps the islands (trees, windmill) every time.
void BM_IslandSwap(benchmark::State& state) {
  GameRun run;
  game::DontDestroyLoadManager* streaming = run.Start() ? game::DontDestroyLoadManager::instance.Get() : nullptr;
  if (!streaming) {
    state.SkipWithError("MainMap has no island streaming");
    return;
  }
  int island = 0;
  for (auto _ : state) {
    island = 1 - island;
    streaming->ShowIslandPlayerInside(island);
  }
}
BENCHMARK(BM_IslandSwap)->Unit(benchmark::kMicrosecond);

// MainMap while the player sails the harbour dinghy with the throttle held:
// the boat's steps, its dynamic body against the islands, the rider pinned to
// the seat and the streaming, in one frame.
void BM_GameFrameSailing(benchmark::State& state) {
  GameRun run;
  if (!run.Start()) {
    state.SkipWithError("the start-up did not reveal MainMap");
    return;
  }
  auto* player = engine::FindObjectOfType<game::PlayerCharacter>();
  auto* boat = engine::FindObjectOfType<game::BoatController>();
  if (!player || !boat) {
    state.SkipWithError("MainMap has no player or no boat");
    return;
  }
  const engine::Vector3 dock = boat->GetTransform().GetPosition();
  boat->MountObject(*player);
  long frame = 0;
  for (auto _ : state) {
    // Sail two seconds, then back to the dock and off again.
    if (frame % 120 == 0) {
      boat->ThrottleUp(0.0f, 0.0f);
      boat->StopSpeedDown();
      boat->current_speed = 0.0f;
      boat->GetTransform().SetPosition(dock);
      boat->ThrottleDown();
    }
    run.world->Frame(1.0f / 60);
    ++frame;
  }
  state.counters["boat_speed"] = boat->current_speed;
}
BENCHMARK(BM_GameFrameSailing)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- a launch, step by step

void BM_LaunchTypeRegistration(benchmark::State& state) {
  for (auto _ : state) {
    engine::TypeRegistry registry;
    RegisterAllTypes(registry);
    benchmark::DoNotOptimize(registry.Find("GameLoader"));
  }
}
BENCHMARK(BM_LaunchTypeRegistration)->Unit(benchmark::kMicrosecond);

void BM_LaunchSettings(benchmark::State& state) {
  const std::string path = std::string(GAME_CONTENT_DIR) + "/settings/project.json";
  for (auto _ : state) {
    std::string error;
    if (!engine::ProjectSettings::Get().LoadFromFile(path, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}
BENCHMARK(BM_LaunchSettings)->Unit(benchmark::kMicrosecond);

// Service settings read, the services made (their callback worker thread
// starts) and attached to a world, then the world ends (the thread joins).
void BM_LaunchServices(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  const std::filesystem::path data = TempFolder("game-bench-services");
  std::filesystem::create_directories(data);
  const std::string path = std::string(GAME_CONTENT_DIR) + "/settings/services.json";
  for (auto _ : state) {
    engine::World world;
    world.MakeCurrent();
    engine::ServiceSettingsResult loaded = engine::LoadServiceSettings(path);
    if (!loaded.Ok()) {
      state.SkipWithError(loaded.Error().c_str());
      break;
    }
    engine::ServicesSystem::AttachToCurrentWorld(std::make_shared<engine::Services>(*loaded, data.string()));
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LaunchServices)->Unit(benchmark::kMicrosecond);

// Everything the app does before its frame loop, and the first frame, in one
// process that has run it before (the registry is filled again each time).
void BM_LaunchToFirstFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::AppPaths::SetContentRoot(GAME_CONTENT_DIR);
  const std::filesystem::path data = TempFolder("game-bench-launch");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    state.ResumeTiming();
    RegisterAllTypes(engine::TypeRegistry::Instance());
    std::string error;
    engine::ProjectSettings::Get().LoadFromFile(std::string(GAME_CONTENT_DIR) + "/settings/project.json", error);
    engine::PlayerPrefs::Open(data / "prefs.json");
    engine::SaveFile::Open(data / "shared_values.json");
    {
      engine::World world;
      world.MakeCurrent();
      engine::ServiceSettingsResult loaded =
          engine::LoadServiceSettings(std::string(GAME_CONTENT_DIR) + "/settings/services.json");
      engine::ServicesSystem::AttachToCurrentWorld(std::make_shared<engine::Services>(*loaded, data.string()));
      if (world.GetSceneManager().LoadScene("Loading", engine::LoadSceneMode::Single)->Failed()) {
        state.SkipWithError("the start scene failed to load");
        break;
      }
      world.Frame(1.0f / 60);
      state.PauseTiming();
    }
    engine::PlayerPrefs::Close();
    engine::SaveFile::Close();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

// The process-level figure: the game executable started for no game time
// (load, registration, services, start scene, quit and save) until it exits.
void BM_ProcessLaunch(benchmark::State& state) {
  const std::filesystem::path data = TempFolder("game-bench-process");
  std::filesystem::create_directories(data);
  std::vector<std::string> args = {GAME_APP_PATH, "--time", "0",         "--data",        data.string(),
                                   "--log-level", "off",    "--content", GAME_CONTENT_DIR};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, GAME_APP_PATH, &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("the game executable could not be started");
      break;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game executable failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProcessLaunch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
