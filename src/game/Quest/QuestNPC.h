#pragma once
// A quest giver. Only what the world's places read is declared; the class grows with the quests' own code.

#include "engine/core/Component.h"

#include <string>

namespace game {

class QuestNPC : public engine::Component {
 public:
  std::string npc_name;
};

}  // namespace game
