#pragma once
// The HUD's side tab, folded during combat. The slide and the tutorial hold
// join it with the HUD's own code.

#include "engine/core/Component.h"

namespace game {

class SizeTabCollapseButton : public engine::Component {
 public:
  virtual void Minimize() {}
  virtual void Maximum() {}
};

}  // namespace game
