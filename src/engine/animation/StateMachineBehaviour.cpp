/*
 * Creates behaviours by type name through a process-wide map of factories; a name must be
 * registered before Create can find it.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <unordered_map>

namespace engine {

namespace {
// Built on the first call, so registering from another file's static initialiser works.
std::unordered_map<std::string, StateMachineBehaviour::Factory>& Factories() {
  static std::unordered_map<std::string, StateMachineBehaviour::Factory> factories;
  return factories;
}
}  // namespace

void StateMachineBehaviour::RegisterType(const std::string& typeName, Factory factory) {
  Factories()[typeName] = std::move(factory);
}

void StateMachineBehaviour::UnregisterType(const std::string& typeName) { Factories().erase(typeName); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& typeName) {
  auto it = Factories().find(typeName);
  // An empty std::function would throw when called, so it counts as unregistered.
  if (it == Factories().end() || !it->second) return nullptr;
  return it->second();
}

}  // namespace engine
