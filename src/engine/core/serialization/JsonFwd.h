#pragma once
// The JSON value type by name only, for headers that pass values by
// reference: the field tables and the codecs. Code that builds or inspects a
// value includes Json.h, which brings the library itself.

#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}  // namespace engine
