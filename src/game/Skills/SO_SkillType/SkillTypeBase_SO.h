#pragma once
// Base of the shared, stateless effect modules that skill definitions name.
// A module carries designer values only; every per-use state is passed in by
// the calling runtime skill, so one asset serves every user at once.

#include "engine/core/serialization/DataAsset.h"

#include <string>

namespace game {

class SkillTypeBase_SO : public engine::DataAsset {
 public:
  // What this module lacks to work (empty when nothing): a definition naming
  // it is switched off at load rather than failing in the middle of a fight.
  virtual std::string MissingNeed() const { return {}; }
};

}  // namespace game
