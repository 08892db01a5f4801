#pragma once
// Reads services.json into ServiceSettings. Every field is optional (a missing
// one keeps its default); a field of the wrong type or out of range is an error
// naming the file and the field path; an unknown field is a warning.

#include "engine/core/Result.h"
#include "engine/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// The settings, or the error naming the file and the field path.
using ServiceSettingsResult = Result<ServiceSettings>;

// A missing file gives the defaults with a warning (not an error); anything
// else that is not a readable regular file, or text nested too deep, is an
// error. Relative paths inside (remoteConfig.valuesFile) are taken from the
// file's folder.
ServiceSettingsResult LoadServiceSettings(const std::string& path);
ServiceSettingsResult ParseServiceSettings(const nlohmann::json& root, const std::string& sourceName,
                                           const std::string& baseFolder = {});

}  // namespace engine
