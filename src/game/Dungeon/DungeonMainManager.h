#pragma once
// The dungeon flow's hub. The player's death inside a dungeon reports here;
// the flow itself joins it with the dungeons' own code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DungeonMainManager : public engine::Component {
 public:
  static inline engine::Ref<DungeonMainManager> instance;
  virtual void DungeonFailureDisplay() {}
};

}  // namespace game
