/*
 * Keeps the content root, the game folder name and an optional data override in one function-local
 * static, built on first use. DataFolder works out its answer afresh on each call, so a changed
 * setting or environment variable shows in the next one. EnsureDataFolder creates whatever folder
 * that call returns.
 */
#include "engine/core/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
struct Paths {
  std::string contentRoot = "content";
  std::string gameFolder = "Game";
  std::string dataOverride;
};
Paths& GetPaths() {
  static Paths paths;
  return paths;
}
}  // namespace

void AppPaths::SetContentRoot(std::string path) { GetPaths().contentRoot = std::move(path); }
const std::string& AppPaths::ContentRoot() { return GetPaths().contentRoot; }
std::string AppPaths::ContentPath(const std::string& relative) {
  // An absolute `relative` replaces the root: with root "content", "a/b" gives content/a/b but
  // "/a/b" stays /a/b.
  return (std::filesystem::path(GetPaths().contentRoot) / relative).string();
}

void AppPaths::SetGameFolderName(std::string name) { GetPaths().gameFolder = std::move(name); }
const std::string& AppPaths::GameFolderName() { return GetPaths().gameFolder; }
void AppPaths::SetDataFolder(std::string path) { GetPaths().dataOverride = std::move(path); }

std::string AppPaths::DataFolder() {
  const Paths& paths = GetPaths();
  if (!paths.dataOverride.empty()) return paths.dataOverride;
  std::filesystem::path base;
  // A variable that is set but empty counts as unset, so the next choice is tried.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / paths.gameFolder).string();
}

bool AppPaths::EnsureDataFolder(std::string& error) {
  std::error_code ec;
  const std::string folder = DataFolder();
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create data folder '" + folder + "': " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
