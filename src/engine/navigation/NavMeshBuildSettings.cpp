/*
 * Reads navigation build settings from JSON and tells which values cannot build a mesh. Parsing
 * starts from the defaults, overwrites the members whose keys appear, and runs Validate last, so
 * given and default values are checked together. Validate also stands alone, because settings can
 * be filled in code or through Describe, and the mesh builder calls it again. Problems come back
 * as messages, with the source name put in front by the parser.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fmt/format.h>

namespace engine {

// Reports the first problem found. The isfinite tests are needed because infinity passes "> 0" and
// NaN passes a "< 0" rejection, as comparisons with NaN are false.
std::string NavMeshBuildSettings::Validate() const {
  auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
  if (!positive(cellSize)) return "cellSize must be > 0";
  if (!positive(cellHeight)) return "cellHeight must be > 0";
  if (!positive(agentHeight)) return "agentHeight must be > 0";
  if (!std::isfinite(agentRadius) || agentRadius < 0.0f) return "agentRadius must be >= 0";
  if (!std::isfinite(agentClimb) || agentClimb < 0.0f) return "agentClimb must be >= 0";
  // Near 90 degrees the cosine of the limit nears 0, and the builder would take almost vertical
  // faces as walkable.
  if (!std::isfinite(agentSlope) || agentSlope < 0.0f || agentSlope >= 90.0f) return "agentSlope must be in [0, 90)";
  if (tileSize < 0) return "tileSize must be >= 0";
  // 0 asks for a single tile and passes; 1 to 15 are refused.
  if (tileSize > 0 && tileSize < 16) return "tileSize must be 0 or at least 16 cells";
  return {};
}

NavMeshBuildSettingsResult ParseNavMeshBuildSettings(std::string_view jsonText, std::string_view sourceName) {
  using R = NavMeshBuildSettingsResult;
  Result<nlohmann::json> parsed = ParseJsonSafely<nlohmann::json>(jsonText, std::string(sourceName));
  if (!parsed) return R::Failure(parsed.Error());
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) {
    return R::Failure(fmt::format("{}: navigation build settings are not a JSON object", sourceName));
  }
  NavMeshBuildSettings s;
  struct FloatField {
    const char* key;
    float* member;
  };
  // Maps keys to members of the local s. A new float setting needs a row here, or its key is
  // reported as unknown and ignored.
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
      if (!value.is_number()) return R::Failure(fmt::format("{}: field '{}' must be a number", sourceName, key));
      // 1e300 is a valid JSON number but does not fit a float, so it fails here and not in the
      // type test.
      if (!JsonToFloat(value, *f.member)) {
        return R::Failure(
            fmt::format("{}: field '{}': {} is beyond the range of a float", sourceName, key, value.dump()));
      }
    }
    if (key == "tileSize") {
      known = true;
      // The test looks at how the number is written: 64 is accepted, 64.0 is a floating-point
      // value and is refused.
      if (!value.is_number_integer()) {
        return R::Failure(fmt::format("{}: field 'tileSize' must be an integer", sourceName));
      }
      if (!JsonToInteger(value, s.tileSize)) {
        return R::Failure(fmt::format("{}: field 'tileSize': {} is out of range", sourceName, value.dump()));
      }
    }
    if (!known) Log::Warning("{}: unknown navigation build setting '{}' ignored", sourceName, key);
  }
  // Runs after the loop because the loop checks only types and representable ranges, not whether
  // the values make sense.
  std::string invalid = s.Validate();
  if (!invalid.empty()) return R::Failure(fmt::format("{}: {}", sourceName, invalid));
  return R(s);
}

// The builder divides by cellSize and cellHeight, so values near zero are refused for them.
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
