#pragma once
// Copies the engine's frame times into the global table; runs before every
// other component so code in a frame reads this frame's time.

#include "engine/core/Component.h"

namespace game {

class UpdateTimedeltatime final : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -10000;
  void Start() override;
  void Update() override;
};

}  // namespace game
