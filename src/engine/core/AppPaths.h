#pragma once
// Where the game reads its content and writes the player's data.
//  - Content root: the folder holding scenes/, prefabs/, assets/ and settings/.
//  - Data folder: SetDataFolder() when given (the --data option), else
//    $XDG_DATA_HOME/<game folder>, else ~/.local/share/<game folder>.

#include <string>

namespace engine {

class AppPaths {
 public:
  static void SetContentRoot(std::string path);
  // "content" relative to the working folder until set.
  static const std::string& ContentRoot();
  // ContentRoot()/relative.
  static std::string ContentPath(const std::string& relative);

  // The folder name under the user data directory; set once by the app.
  static void SetGameFolderName(std::string name);
  static const std::string& GameFolderName();
  // An explicit data folder; empty restores the user data directory.
  static void SetDataFolder(std::string path);
  static std::string DataFolder();
  // Creates the data folder (and its parents); false with `error` set on failure.
  static bool EnsureDataFolder(std::string& error);
};

}  // namespace engine
