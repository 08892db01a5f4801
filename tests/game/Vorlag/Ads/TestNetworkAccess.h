#pragma once
// How the test adapters reach the stand-in networks: through the services hub
// attached to the current world (engine::ServicesSystem), as a real adapter
// reaches its network's library.

#include "engine/core/Log.h"
#include "engine/services/ServicesSystem.h"

namespace gametest {

inline engine::Services* ServicesHub(const char* who) {
  engine::Services* hub = engine::ServicesSystem::Get();
  if (!hub) engine::Log::Warning("{}: no services hub is attached to the world", who);
  return hub;
}

// Name the test network B reports as the serving network (it never names one itself).
inline constexpr const char* kNetworkBName = "NetworkB";

}  // namespace gametest
