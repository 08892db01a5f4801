/*
 * Holds the version text, starting from the build's and returning to it when an empty one is set.
 */
#include "engine/services/AppVersion.h"

namespace engine {

const char* AppVersion::BuildVersion() {
#ifdef GAME_VERSION
  return GAME_VERSION;
#else
  return "0.0.0";
#endif
}

AppVersion::AppVersion() : version_(BuildVersion()) {}

void AppVersion::Set(std::string version) {
  version_ = version.empty() ? std::string(BuildVersion()) : std::move(version);
}

}  // namespace engine
