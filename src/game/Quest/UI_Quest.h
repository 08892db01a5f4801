#pragma once
// The quest screen. Only what the world's places read is declared; the class grows with the quests' own code.

#include "Quest/QuestNPC.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class UI_Quest : public engine::Component {
 public:
  std::vector<engine::Ref<QuestNPC>> quest_npcs;  // entries 0..2: the givers of islands 0..2
};

}  // namespace game
