#pragma once
// The shared definition of one skill. Its timings, costs and effect modules
// join it with the skills' own code; entities only read its object name.

#include "engine/core/serialization/DataAsset.h"

namespace game {

class SkillBase : public engine::DataAsset {};

}  // namespace game
