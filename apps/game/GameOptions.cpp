/*
 * Turns the command line into checked options and then into world state. Parsing fills the struct
 * through the bound fields; CheckScreenshotOptions() then settles the picture size and may change
 * the run length, so it belongs before anything reads them. ApplyInputScript() and ApplyServices()
 * come later, once a world exists, and the latter acts on whichever world is current. Failures
 * come back as false with a text in `error`.
 */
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

// capture_default_str() takes the field's value at this moment for the help text, so defaults such
// as `content` must be set before the call. The options are bound by reference, so `options` must
// outlive the parse.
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
  app.add_option("--screenshot", options.screenshot,
                 "Write what the main camera shows at --at game seconds to this PNG file (drawn off-screen)");
  app.add_option("--at", options.screenshotAt, "Game time of the screenshot, in seconds")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--size", options.screenshotSize, "Screenshot or first window size WxH in pixels")
      ->capture_default_str();
  app.add_flag(
      "--window", options.window,
      "Play in a resizable desktop window (the mouse is one finger; runs until closed unless --time is given)");
}

bool CheckScreenshotOptions(GameOptions& options, bool timeGiven, std::string& error) {
  // The field starts at -1 and the parser refuses negatives, so zero or more means --at was given.
  const bool at = options.screenshotAt >= 0.0;
  if (options.window && (at || !options.screenshot.empty())) {
    error = "--window and --screenshot cannot be used together";
    return false;
  }
  // True when just one of the two was given: a file without a time gives false != true, a time
  // without a file true != false.
  if (options.screenshot.empty() != !at) {
    error = options.screenshot.empty() ? "--at needs --screenshot FILE" : "--screenshot needs --at SECONDS";
    return false;
  }
  const std::string& size = options.screenshotSize;
  const size_t x = size.find_first_of("xX");
  int w = 0, h = 0;
  auto number = [](const std::string& text, int& out) {
    // Five digits at most keep std::stoi from overflowing, and the digit test refuses signs,
    // spaces and a second x: "1280x720x2" leaves "720x2" here.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(text);
    return out >= 1 && out <= 16384;
  };
  if (x == std::string::npos || !number(size.substr(0, x), w) || !number(size.substr(x + 1), h)) {
    error = "--size '" + size + "': expected WIDTHxHEIGHT, each 1 to 16384 pixels";
    return false;
  }
  options.screenshotWidth = w;
  options.screenshotHeight = h;
  if (!at) return true;
  // The 1e-9 lets a --time equal to --at pass despite rounding.
  if (timeGiven && options.time + 1e-9 < options.screenshotAt) {
    error = "--at " + std::to_string(options.screenshotAt) + " lies after the end of the run (--time " +
            std::to_string(options.time) + ")";
    return false;
  }
  // --at 3 alone makes a 3 second run in place of the default 10.
  if (!timeGiven) options.time = options.screenshotAt;
  return true;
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
  // Just a named file has to exist; the default path goes to the loader as it is.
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
