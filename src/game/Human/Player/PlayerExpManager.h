#pragma once
// The player's experience entry point (kills, quests, dungeon rewards) and its
// level display.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerCharacter;
class UI_LevelAndEXP;
class UI_StatScreen;

class PlayerExpManager final : public engine::Component {
 public:
  engine::Ref<PlayerCharacter> player;
  engine::Ref<UI_LevelAndEXP> ui_level_exp;
  engine::Ref<UI_StatScreen> ui_stat_screen;

  void AddExpToPlayer(int exp);
  void InitStart();
  void RedrawUI();

  static void Describe(engine::TypeBuilder<PlayerExpManager>& type);
};

}  // namespace game
