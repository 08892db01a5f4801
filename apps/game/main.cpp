// The game, headless: starts from the start scene exactly as the phone
// would, runs the frame loop at a fixed step for a given length of game time,
// prints a progress line about once per game second and a summary.

#include "ContentSettings.h"
#include "DesktopWindow.h"
#include "GameOptions.h"
#include "RegisterAllTypes.h"
#include "Screenshot.h"

#include "engine/camera/Camera.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "Boat/MountableEntity.h"
#include "Environment/AllLocations.h"
#include "Environment/DontDestroyLoadManager.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/Player/PlayerCharacter.h"
#include "Loading/SceneLoadingAdditive.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/math/Random.h"
#include "engine/persistence/DataFolderLock.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#ifndef GAME_VERSION
#define GAME_VERSION "0.0.0"
#endif
#ifndef GAME_SOURCE_CONTENT_DIR
#define GAME_SOURCE_CONTENT_DIR "content"
#endif

namespace {

constexpr int kHeadlessScreenWidth = 1920;
constexpr int kHeadlessScreenHeight = 1080;

// Names the scenes the manager holds now, joined by commas, or "-" when there are none, so the
// printed lines do not end in an empty list.
std::string LiveScenes(engine::SceneManager& scenes) {
  std::string out;
  for (int i = 0; i < scenes.SceneCount(); ++i) {
    if (!out.empty()) out += ", ";
    out += scenes.GetSceneAt(i)->GetName();
  }
  return out.empty() ? "-" : out;
}

// Where the player stands and what it does, for the run summary.
std::string PlayerSummary() {
  const game::PlayerCharacter* player = engine::FindObjectOfType<game::PlayerCharacter>();
  if (!player) return "no player";
  const engine::Vector3 p = player->GetTransform().GetPosition();
  const game::BasicBehaviour* manager = player->basicBehavior.Get();
  // The first match wins: on a boat comes before swimming, and swimming before the ground test.
  // Without a manager the text says "in the air".
  const char* state = player->mouting_entity ? "aboard a boat"
                      : player->InWater      ? "swimming"
                                             : (manager && manager->isGrounded ? "grounded" : "in the air");
  // snprintf cuts off what does not fit in 256 bytes. The buffer is used again for the weapon,
  // which works because `summary` has its own copy by then.
  char text[256];
  std::snprintf(text, sizeof text, "player at (%.2f, %.2f, %.2f), level %d, HP %d/%d, %s", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z), player->LevelCurrent(), player->CurrentHP(),
                player->MaxHP(), state);
  std::string summary = text;
  // The weapon in hand with its mastery, the kills of this run and the mana.
  if (const game::WeaponObjectPart* weapon = player->Entity_weaponHolding.Get()) {
    const game::WeaponBase* kind = weapon->weaponBase.Get();
    std::snprintf(text, sizeof text, ", holding %s at mastery %d (exp %d)", kind ? kind->GetName().c_str() : "-",
                  weapon->WeaponMasteryLevelCurrent(), weapon->WeaponExpCurrent());
    summary += text;
  } else {
    summary += ", empty-handed";
  }
  summary += ", kills " + std::to_string(player->killCount);
  summary += ", mana " + std::to_string(player->CurrentMana()) + "/" + std::to_string(player->MaxMana());
  return summary;
}

// The island enemies held by the spawners: how many stand alive, how many the
// player killed and how many came back in this run.
std::string EnemiesSummary() {
  int enemies = 0;
  int alive = 0;
  int respawns = 0;
  for (const game::EnemySpawner* spawner : engine::FindObjectsOfType<game::EnemySpawner>(true)) {
    respawns += spawner->respawnCount;
    for (const engine::Ref<game::EnemyBase>& enemy : spawner->enemies) {
      // Empty references are left out of both counts, so the total is the enemies that exist, dead
      // ones included: five held with one dead reads "4/5 alive".
      if (!enemy) continue;
      ++enemies;
      if (!enemy->IsDeath) ++alive;
    }
  }
  const game::PlayerCharacter* player = engine::FindObjectOfType<game::PlayerCharacter>();
  return "enemies " + std::to_string(alive) + "/" + std::to_string(enemies) + " alive, kills " +
         std::to_string(player ? player->killCount : 0) + ", respawns " + std::to_string(respawns);
}

// Which island the player is on and which islands are open to travel, for the run summary.
std::string WorldSummary() {
  // The position in this table is the island's number, both in `last_island_order` and in
  // `island_collider_detectors`. The 3 in the two bounds below is the table's length and has to
  // change with it.
  static const char* const kIslands[] = {"pirate starter island", "jungle island", "pirate village"};
  const game::DontDestroyLoadManager* streaming = game::DontDestroyLoadManager::instance.Get();
  const int on = streaming ? streaming->last_island_order : -1;
  std::string text = "on ";
  text += on >= 0 && on < 3 ? kIslands[on] : "no island";
  std::string unlocked;
  if (const auto* locations = engine::FindObjectOfType<game::AllLocations>()) {
    for (size_t i = 0; i < locations->island_collider_detectors.size() && i < 3; ++i) {
      const game::IslandDetector* detector = locations->island_collider_detectors[i].Get();
      if (!detector || !detector->isUnlocked) continue;
      unlocked += (unlocked.empty() ? "" : ", ") + std::string(kIslands[i]);
    }
  }
  return text + "; islands unlocked: " + (unlocked.empty() ? "none" : unlocked);
}

}  // namespace

// Sets up from the outside in: options, paths, types, settings, the folder lock, the saved stores,
// the world and then the scene. Afterwards it runs the frames, saves and prints the summary. A
// refused option or failed setup returns 2, a start scene, preload or screenshot that fails
// returns 1, and a failed last save returns 3; the parser's own exits keep their codes.
int main(int argc, char** argv) {
  GameOptions options;
  // Set before the options are declared, so --help shows it as the default.
  options.content = GAME_SOURCE_CONTENT_DIR;
  CLI::App app{"The game, run headless from its start scene at a fixed frame step."};
  AddGameOptions(app, options);
  CLI11_PARSE(app, argc, argv);
  // Zero is both the default and a valid seed, so whether to seed at all rests on the option's
  // presence.
  options.seedGiven = app.count("--seed") > 0;
  if (std::string optionError; !CheckScreenshotOptions(options, app.count("--time") > 0, optionError)) {
    std::fprintf(stderr, "error: %s\n", optionError.c_str());
    return 2;
  }

  engine::LogLevel level;
  if (!engine::Log::ParseLevel(options.logLevel, level)) {
    std::fprintf(stderr, "error: unknown log level '%s'\n", options.logLevel.c_str());
    return 2;
  }
  engine::Log::SetLevel(level);

  engine::Application::SetVersion(GAME_VERSION);
  engine::Application::SetPlaying(true);
  engine::AppPaths::SetGameFolderName("IslandRpg");
  engine::AppPaths::SetContentRoot(options.content);
  if (!options.data.empty()) engine::AppPaths::SetDataFolder(options.data);
  std::string error;
  if (!engine::AppPaths::EnsureDataFolder(error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 2;
  }
  if (options.seedGiven) engine::Random::InitState(options.seed);

  RegisterAllTypes(engine::TypeRegistry::Instance());
  // Comes before the world is made, because a new world copies the physics settings; loading them
  // later would not reach it.
  if (const engine::Status loaded = LoadContentSettings(); !loaded) {
    std::fprintf(stderr, "error: %s\n", loaded.Error().c_str());
    return 2;
  }

  // The player's saved records and the save file of shared values live in the data folder.
  const std::filesystem::path dataFolder = engine::AppPaths::DataFolder();
  // Two runs on one folder would lose each other's saves: the second one stops.
  engine::Result<engine::DataFolderLock> folderLock = engine::DataFolderLock::Acquire(dataFolder);
  // `folderLock` stays in scope until main() returns, so it spans the final save and the closing
  // of the stores.
  if (!folderLock) {
    std::fprintf(stderr, "error: %s\n", folderLock.Error().c_str());
    return 2;
  }
  engine::PlayerPrefs::Open(dataFolder / "prefs.json");
  engine::SaveFile::Open(dataFolder / "shared_values.json");

  engine::World world;
  // ApplyServices() attaches to the current world, so this has to come first.
  world.MakeCurrent();
  if (!ApplyServices(options, engine::AppPaths::DataFolder(), error) || !ApplyInputScript(options, world, error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Screenshot> screenshot;
  // The screen size is settled before the start scene loads. Screenshot and window together were
  // refused earlier, so at most one branch runs, and a window sets its own size in Open().
  if (!options.screenshot.empty()) {
    screenshot = std::make_unique<Screenshot>(options.screenshot, options.screenshotAt, options.screenshotWidth,
                                              options.screenshotHeight);
    screenshot->SetScreenSize();
  } else if (!options.window) {
    // Without a picture or a window the run holds the phone as the game is
    // played, in landscape, so input scripts touch the HUD where it is drawn.
    engine::Camera::SetScreenSize(kHeadlessScreenWidth, kHeadlessScreenHeight);
    if (engine::UISystem* ui = engine::UISystem::Current())
      ui->SetScreenSize({static_cast<float>(kHeadlessScreenWidth), static_cast<float>(kHeadlessScreenHeight)});
  }
  // Declared after `world`, so it is destroyed first on an early return; its input driver is built
  // on that world.
  std::unique_ptr<DesktopWindow> window;
  if (options.window) {
    window = std::make_unique<DesktopWindow>();
    if (!window->Open(world, options.screenshotWidth, options.screenshotHeight, error)) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      return 2;
    }
  }
  engine::SceneManager& scenes = world.GetSceneManager();
  engine::Log::Info("version {}, content '{}', data '{}'", engine::Application::Version(), options.content,
                    engine::AppPaths::DataFolder());
  auto start = scenes.LoadScene(options.scene, engine::LoadSceneMode::Single);
  if (start->Failed()) {
    std::fprintf(stderr, "error: the start scene '%s' failed to load: %s\n", options.scene.c_str(),
                 start->Error().c_str());
    return 1;
  }

  // The clock starts after the LoadScene() call. The frame count below is time over step, rounded:
  // 10 s at 1/60 gives 600. Rounding can fall short of the screenshot: --at 0.7 with --step 0.5
  // rounds 1.4 to 1, while CaptureFrame() gives 2, so the larger is taken.
  const auto wallStart = std::chrono::steady_clock::now();
  // A window runs until it is closed, unless a length was asked for.
  const long frames = window && app.count("--time") == 0
                          ? std::numeric_limits<long>::max()
                          : std::max(std::lround(options.time / options.step),
                                     screenshot ? screenshot->CaptureFrame(options.step) : 0L);
  const float step = static_cast<float>(options.step);
  double nextReport = 1.0;
  // Starts at 0, while the reports and CaptureFrame() count from 1, hence the frame + 1 below.
  long frame = 0;
  // A preload that failed would leave the game on "Loading" for good: end the run instead.
  engine::Ref<game::SceneLoadingAdditive> preloader = engine::FindObjectOfType<game::SceneLoadingAdditive>();
  bool preloadFailed = false;
  bool screenshotFailed = false;
  bool screenshotTaken = false;
  for (; frame < frames && !engine::Application::IsQuitRequested(); ++frame) {
    // With --at 2.5 and --step 0.5 CaptureFrame() gives 5, so this holds when `frame` is 4.
    const bool capture = screenshot && frame + 1 == screenshot->CaptureFrame(options.step);
    if (capture && !screenshot->BeforeCaptureFrame(error)) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      screenshotFailed = true;
      ++frame;
      break;
    }
    // Before the frame, so that it runs with the newest input and size.
    if (window) window->PumpEvents();
    // Taken before the frame's work, so the wait below makes up just the rest of the step: 5 ms of
    // work at a 20 ms step sleeps 15 ms. A frame that overruns does not wait.
    const auto frameStart = std::chrono::steady_clock::now();
    world.Frame(step);
    if (window) {
      window->Present();
      // Real time in a window: one frame per step of wall clock at most.
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(options.step));
    }
    if (capture) {
      screenshotTaken = true;
      if (screenshot->AfterCaptureFrame(error)) {
        std::printf("screenshot: %s (%d x %d) at game time %.2f s\n", options.screenshot.c_str(),
                    options.screenshotWidth, options.screenshotHeight, static_cast<double>(frame + 1) * options.step);
      } else {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        screenshotFailed = true;
      }
    }
    // An empty reference is no failure, so a start scene without a preloader runs on.
    if (game::SceneLoadingAdditive* p = preloader.Get(); p && p->HasFailed()) {
      std::fprintf(stderr, "error: the game scenes failed to load: %s\n", p->FailureText().c_str());
      preloadFailed = true;
      // break skips the loop's own increment, and this frame has run.
      ++frame;
      break;
    }
    // Multiplied out from the frame number instead of summed, so rounding errors do not pile up.
    const double gameTime = static_cast<double>(frame + 1) * options.step;
    // The 1e-9 keeps a second that comes out slightly short from being reported a frame late. With
    // a step of 2.5 the first frame prints once and moves `nextReport` from 1 to 3, so long steps
    // do not print a backlog.
    if (gameTime + 1e-9 >= nextReport) {
      std::printf("frame %ld  game time %.2f s  scenes: %s\n", frame + 1, gameTime, LiveScenes(scenes).c_str());
      std::fflush(stdout);
      while (nextReport <= gameTime + 1e-9) nextReport += 1.0;
    }
  }
  // Reached when a quit or a failed preload ends the loop before the capture frame. A capture that
  // failed has already printed its error.
  if (screenshot && !screenshotTaken && !screenshotFailed) {
    std::fprintf(stderr, "error: screenshot: the run ended before game time %.2f s\n", options.screenshotAt);
    screenshotFailed = true;
  }
  // Raised before the stores are saved, so that changes made while quitting are part of the save.
  world.RaiseApplicationQuit();
  // The final save; a failed one keeps everything in memory and is reported below.
  std::vector<std::string> saveErrors;
  int recordWrites = 0;
  int sharedWrites = 0;
  if (engine::PreferenceStore* prefs = engine::PlayerPrefs::Store()) {
    // A failure is noted and the other store is still saved. The write count is read after the
    // save so that it includes it.
    if (!prefs->SaveIfDirty()) saveErrors.push_back(prefs->LastSaveError());
    recordWrites = prefs->WriteCount();
  }
  if (engine::SaveFileStore* saves = engine::SaveFile::Store()) {
    if (!saves->Flush()) saveErrors.push_back(saves->LastSaveError());
    sharedWrites = saves->WriteCount();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  std::string loaded;
  for (const std::string& name : scenes.ActivatedScenes()) loaded += (loaded.empty() ? "" : ", ") + name;
  std::printf("summary: frames %ld, game time %.2f s, wall time %.3f s, scenes loaded %zu (%s), scenes live %d (%s)\n",
              frame, static_cast<double>(frame) * options.step, wall, scenes.ActivatedScenes().size(),
              loaded.empty() ? "-" : loaded.c_str(), scenes.SceneCount(), LiveScenes(scenes).c_str());
  std::printf("summary: %s\n", PlayerSummary().c_str());
  std::printf("summary: world: %s\n", WorldSummary().c_str());
  std::printf("summary: %s\n", EnemiesSummary().c_str());
  // May find nothing, in which case the launch number prints as 0.
  const game::IntVariable* launches = engine::AssetDatabase::Current().Find<game::IntVariable>("shared/LaunchCount");
  std::string saved;
  if (recordWrites > 0) saved += "records saved to " + (dataFolder / "prefs.json").string();
  if (sharedWrites > 0) {
    saved += saved.empty() ? "" : " and ";
    saved += "shared values saved to " + (dataFolder / "shared_values.json").string();
  }
  if (saved.empty()) saved = "nothing saved (nothing changed)";
  std::printf("summary: launch %d; %s\n", launches ? launches->Value() : 0, saved.c_str());
  for (const std::string& saveError : saveErrors) {
    std::printf("summary: SAVE FAILED: %s (the changes of this run since the last good save are not on disk)\n",
                saveError.c_str());
  }
  window.reset();
  engine::PlayerPrefs::Close();
  engine::SaveFile::Close();
  // 3: the game ran but its last save did not reach the disk.
  if (!saveErrors.empty()) return 3;
  // A failed save outranks these: when a save and the screenshot both fail, the result is 3.
  return preloadFailed || screenshotFailed ? 1 : 0;
}
