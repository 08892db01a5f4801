#pragma once
// Whatever asks for a lock-on: told the direction to the touched point.

#include "engine/math/Vector3.h"

namespace game {

class ILockOnReceiver {
 public:
  virtual ~ILockOnReceiver() = default;
  virtual void CallBackLockOn(const engine::Vector3& direction) = 0;
};

}  // namespace game
