#include "GameOptions.h"

#include "engine/core/AppPaths.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/services/ServiceSettingsLoader.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesSystem.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>

void AddGameOptions(CLI::App& app, GameOptions& options) {
  app.add_option("--content", options.content, "Content folder (scenes/, prefabs/, assets/, settings/)")
      ->capture_default_str();
  app.add_option("--time", options.time, "Length of the run in game seconds")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--step", options.step, "Game seconds per frame")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the random number generator (the same seed gives the same run)");
  app.add_option("--data", options.data, "Folder for saves and logs (default: the user data directory)");
  app.add_option("--log-level", options.logLevel, "trace, debug, info, warning, error or off")->capture_default_str();
  app.add_option("--scene", options.scene, "Scene to start from")->capture_default_str();
  app.add_option("--input-script", options.inputScript,
                 "Touches, keys and mouse to replay, one JSON event per line (see docs/areas/input.md)");
  app.add_option("--services", options.services,
                 "Service settings (ads, analytics, remote config, screen); default: <content>/settings/services.json");
}

bool ApplyInputScript(const GameOptions& options, engine::World& world, std::string& error) {
  if (options.inputScript.empty()) return true;
  engine::InputScriptResult loaded = engine::InputScript::LoadFromFile(options.inputScript);
  if (!loaded.Ok()) {
    error = "input script: " + loaded.Error();
    return false;
  }
  world.GetOrAddSystem<engine::InputSystem>().PlayScript(std::move(loaded).Value());
  return true;
}

bool ApplyServices(const GameOptions& options, const std::string& dataFolder, std::string& error) {
  const bool named = !options.services.empty();
  const std::string path = named ? options.services : engine::AppPaths::ContentPath("settings/services.json");
  if (named && !std::filesystem::is_regular_file(path)) {
    error = "service settings '" + path + "' not found";
    return false;
  }
  engine::ServiceSettingsResult loaded = engine::LoadServiceSettings(path);
  if (!loaded.Ok()) {
    error = loaded.Error();
    return false;
  }
  engine::ServicesSystem::AttachToCurrentWorld(std::make_shared<engine::Services>(*loaded, dataFolder));
  return true;
}
