#pragma once
// The stat screen. The level-up path asks it to show the new points; its rows,
// texts and buttons join it with the HUD's own code.

#include "engine/core/Component.h"

namespace game {

class UI_StatScreen : public engine::Component {
 public:
  virtual void DrawAvailablePoints() {}
  virtual void ShowAllAddButton() {}
  // Redraws after a stat reset and after the first frame; the rows join them
  // with the HUD's own code.
  virtual void RedrawAllOnStart() {}
  virtual void RedrawAllStat() {}
};

}  // namespace game
