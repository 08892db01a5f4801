#pragma once
// Base of the shared, stateless effect modules that skill definitions name.
// The modules' operations join their subclasses with the effect toolkit.

#include "engine/core/serialization/DataAsset.h"

namespace game {

class SkillTypeBase_SO : public engine::DataAsset {};

}  // namespace game
