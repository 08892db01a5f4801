#pragma once
// The player's bank of short sounds. This class grows with the sound code.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class PlayerSoundPlayer : public engine::Component {
 public:
  virtual void PlayRandJump(engine::Vector3 /*position*/) {}
  virtual void PlayRandDoubleJump(engine::Vector3 /*position*/) {}
  virtual void PlayRandLandDirt(engine::Vector3 /*position*/) {}
  virtual void PlayRandLandGrass(engine::Vector3 /*position*/) {}
  virtual void PlayRandFootstepLandDirt(engine::Vector3 /*position*/) {}
  virtual void PlayRandFootstepLandGrass(engine::Vector3 /*position*/) {}
  virtual void PlayRandFootstepLandWood(engine::Vector3 /*position*/) {}
  virtual void PlayRandFootstepWater(engine::Vector3 /*position*/) {}
  virtual void PlayRandJumpInWater(engine::Vector3 /*position*/) {}
  virtual void PlayRandJumpOutWater(engine::Vector3 /*position*/) {}
};

}  // namespace game
