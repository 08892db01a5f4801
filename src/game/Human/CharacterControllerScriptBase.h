#pragma once
// A data asset holding one animation controller; the weapon in hand picks the
// kind, and an entity falls back to its normal one after death.

#include "engine/animation/AnimatorController.h"
#include "engine/core/serialization/DataAsset.h"

namespace game {

class CharacterControllerScriptBase : public engine::DataAsset {
 public:
  virtual engine::AnimatorController* GetAnimatorController() const = 0;
};

}  // namespace game
