#pragma once
// The JSON value type of every content file. Ordered, so that what we write
// keeps the declared field order and load warnings come out in file order.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}  // namespace engine
