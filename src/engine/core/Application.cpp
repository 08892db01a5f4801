/*
 * Holds the version, the playing flag and the quit request in one function-local static; Quit only
 * raises a flag, which stays up until ClearQuitRequest lowers it.
 */
#include "engine/core/Application.h"

#include "engine/core/AppPaths.h"

namespace engine {
namespace {
#ifdef GAME_VERSION
constexpr const char* kBuiltVersion = GAME_VERSION;
#else
constexpr const char* kBuiltVersion = "0.0.0";
#endif
struct AppState {
  std::string version = kBuiltVersion;
  bool playing = true;
  bool quitRequested = false;
};
AppState& State() {
  static AppState state;
  return state;
}
}  // namespace

const std::string& Application::Version() { return State().version; }
// An empty string becomes "0.0.0", not kBuiltVersion, so a build with GAME_VERSION does not get
// its own version back this way.
void Application::SetVersion(std::string version) { State().version = version.empty() ? "0.0.0" : std::move(version); }
std::string Application::PersistentDataPath() { return AppPaths::DataFolder(); }
bool Application::IsPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }
void Application::Quit() { State().quitRequested = true; }
bool Application::IsQuitRequested() { return State().quitRequested; }
void Application::ClearQuitRequest() { State().quitRequested = false; }

}  // namespace engine
