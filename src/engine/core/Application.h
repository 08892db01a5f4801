#pragma once
// Application-wide facts and requests: the version string, the data folder,
// whether the game is playing (there is no editor mode; on by default) and
// the quit request a component can raise for the runner to honour.

#include <string>

namespace engine {

class Application {
 public:
  // The app's version; the GAME_VERSION compile definition, "0.0.0" without it.
  static const std::string& Version();
  static void SetVersion(std::string version);
  // The folder for saves and logs (see AppPaths).
  static std::string PersistentDataPath();

  static bool IsPlaying();
  static void SetPlaying(bool playing);

  // Asks the runner to stop after the current frame (it then raises the quit callbacks).
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();
};

}  // namespace engine
