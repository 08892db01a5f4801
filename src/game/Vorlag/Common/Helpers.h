#pragma once
// Shared wait objects: one per exact number of seconds, made on first request.

#include "engine/core/Routine.h"

namespace game {

struct Helpers {
  static const engine::WaitForSeconds& GetWaitForSeconds(float seconds);
};

}  // namespace game
