#include "engine/navigation/NavMeshBuildSettings.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fmt/format.h>

namespace engine {

std::string NavMeshBuildSettings::Validate() const {
  auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  if (!positive(cellSize)) return "cellSize must be > 0";
  if (!positive(cellHeight)) return "cellHeight must be > 0";
  if (!positive(agentHeight)) return "agentHeight must be > 0";
  if (!std::isfinite(agentRadius) || agentRadius < 0.0f) return "agentRadius must be >= 0";
  if (!std::isfinite(agentClimb) || agentClimb < 0.0f) return "agentClimb must be >= 0";
  if (!std::isfinite(agentSlope) || agentSlope < 0.0f || agentSlope >= 90.0f) return "agentSlope must be in [0, 90)";
  if (tileSize < 0) return "tileSize must be >= 0";
  if (tileSize > 0 && tileSize < 16) return "tileSize must be 0 or at least 16 cells";
  return {};
}

NavMeshBuildSettingsResult ParseNavMeshBuildSettings(std::string_view jsonText, std::string_view sourceName) {
  NavMeshBuildSettingsResult result;
  nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    result.error = fmt::format("{}: navigation build settings are not a JSON object", sourceName);
    return result;
  }
  NavMeshBuildSettings& s = result.settings;
  struct FloatField {
    const char* key;
    float* member;
  };
  const FloatField floats[] = {
      {"agentRadius", &s.agentRadius},
      {"agentHeight", &s.agentHeight},
      {"agentClimb", &s.agentClimb},
      {"agentSlope", &s.agentSlope},
      {"cellSize", &s.cellSize},
      {"cellHeight", &s.cellHeight},
      {"minRegionArea", &s.minRegionArea},
      {"mergeRegionArea", &s.mergeRegionArea},
      {"maxEdgeLength", &s.maxEdgeLength},
      {"maxSimplificationError", &s.maxSimplificationError},
      {"detailSampleDistance", &s.detailSampleDistance},
      {"detailSampleMaxError", &s.detailSampleMaxError},
  };
  for (const auto& [key, value] : doc.items()) {
    bool known = false;
    for (const FloatField& f : floats) {
      if (key != f.key) continue;
      known = true;
      if (!value.is_number()) {
        result.error = fmt::format("{}: field '{}' must be a number", sourceName, key);
        return result;
      }
      *f.member = value.get<float>();
    }
    if (key == "tileSize") {
      known = true;
      if (!value.is_number_integer()) {
        result.error = fmt::format("{}: field 'tileSize' must be an integer", sourceName);
        return result;
      }
      s.tileSize = value.get<int>();
    }
    if (!known) Log::Warning("{}: unknown navigation build setting '{}' ignored", sourceName, key);
  }
  std::string invalid = s.Validate();
  if (!invalid.empty()) result.error = fmt::format("{}: {}", sourceName, invalid);
  return result;
}

void NavMeshBuildSettings::Describe(TypeBuilder<NavMeshBuildSettings>& type) {
  type.Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
      .AtLeast(0.0)
      .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
      .Range(0.0, 90.0)
      .Field("cellSize", &NavMeshBuildSettings::cellSize)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("tileSize", &NavMeshBuildSettings::tileSize)
      .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea)
      .Field("mergeRegionArea", &NavMeshBuildSettings::mergeRegionArea)
      .Field("maxEdgeLength", &NavMeshBuildSettings::maxEdgeLength)
      .Field("maxSimplificationError", &NavMeshBuildSettings::maxSimplificationError)
      .Field("detailSampleDistance", &NavMeshBuildSettings::detailSampleDistance)
      .Field("detailSampleMaxError", &NavMeshBuildSettings::detailSampleMaxError);
}

}  // namespace engine
