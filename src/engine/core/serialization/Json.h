#pragma once
// The JSON value type of every content file. Ordered, so that what we write
// keeps the declared field order and load warnings come out in file order.

#include "engine/core/serialization/JsonFwd.h"

#include <nlohmann/json.hpp>
