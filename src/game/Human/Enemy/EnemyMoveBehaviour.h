#pragma once
// An enemy's move behaviour; a knock-back tells it which motion kind is running.

#include "Human/MoveBehaviour.h"

namespace game {

class EnemyMoveBehaviour : public MoveBehaviour {
 public:
  bool isOldForceMode = false;
};

}  // namespace game
