#pragma once
// Floating damage numbers over a health bar. The number displayers and their
// presets join it with the HUD's own code.

#include "engine/core/Component.h"

namespace game {

class ParentDamageDisplayController : public engine::Component {
 public:
  // `damage` is the HP change, negative.
  virtual void DisplayDamage(int /*damage*/) {}
};

}  // namespace game
