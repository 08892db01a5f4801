#pragma once
// The game runner's command line: the options, and the steps that turn the
// ones naming files (input script, service settings) into state of the world.
// Kept apart from main() so tests can check a bad file is refused.

#include <string>

namespace CLI {
class App;
}
namespace engine {
class World;
}

struct GameOptions {
  std::string content;  // defaults to the source content folder
  double time = 10.0;
  double step = 1.0 / 60.0;
  int seed = 0;
  bool seedGiven = false;
  std::string data;
  std::string logLevel = "info";
  std::string scene = "Loading";
  std::string inputScript;  // empty: no scripted input
  std::string services;     // empty: <content>/settings/services.json
  bool window = false;      // a desktop window instead of the headless run
  std::string screenshot;   // empty: no picture is drawn
  double screenshotAt = -1.0;
  std::string screenshotSize = "1280x720";
  int screenshotWidth = 1280;
  int screenshotHeight = 720;
};

// Declares every option on `app`, writing into `options`.
void AddGameOptions(CLI::App& app, GameOptions& options);

// Checks the picture options after parsing: --screenshot and --at go
// together, the size reads WxH (1..16384 each; the window's first size too),
// the run lasts at least until the picture's time (a --time given shorter is
// an error), and --window and --screenshot are not asked for together. False with
// `error` naming the option. `timeGiven`: --time was on the command line.
bool CheckScreenshotOptions(GameOptions& options, bool timeGiven, std::string& error);

// Loads the input script (if one is named) and plays it through the world's
// input system. False with `error` naming the file, line and field.
bool ApplyInputScript(const GameOptions& options, engine::World& world, std::string& error);

// Loads the service settings and attaches a services hub (journals in
// `dataFolder`) to the current world. A missing default file runs the services
// on their defaults; a missing file named on the command line, or a broken
// one, is an error naming the file.
bool ApplyServices(const GameOptions& options, const std::string& dataFolder, std::string& error);
