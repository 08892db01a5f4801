/*
 * Fills the shared project and physics settings from two optional JSON files, stopping at the
 * first that fails and returning its error.
 */
#include "ContentSettings.h"

#include "engine/core/AppPaths.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/PhysicsSettings.h"

#include <filesystem>
#include <string>

engine::Status LoadContentSettings() {
  std::string error;
  const std::string project = engine::AppPaths::ContentPath("settings/project.json");
  // exists() is tested first, so an absent file never reaches the loader.
  if (std::filesystem::exists(project) && !engine::ProjectSettings::Get().LoadFromFile(project, error)) {
    return engine::Status::Failure(error);
  }
  const std::string physics = engine::AppPaths::ContentPath("settings/physics.json");
  if (std::filesystem::exists(physics) && !engine::PhysicsSettings::Default().LoadFromFile(physics, error)) {
    return engine::Status::Failure(error);
  }
  return engine::Success();
}
