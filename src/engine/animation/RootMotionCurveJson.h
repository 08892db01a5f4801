#pragma once
// Reads a state's "rootMotion" keys for the controller loader:
//   [{"time": 0, "position": [x, y, z], "rotation": [x, y, z] (Euler degrees)}, ...]
// in ascending time. Errors name the JSON path of the faulty key.

#include "engine/animation/RootMotionCurve.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

bool ParseRootMotionCurve(const nlohmann::json& node, const std::string& path, RootMotionCurve& out,
                          std::string& error);

}  // namespace engine
