/*
 * Passes experience gains to the player and shows the result on the HUD. AddExpToPlayer lets the
 * entity do the counting, then reads its level-up flag to decide whether the stat screen must
 * offer points, and ends in the same redraw that InitStart uses for the first display.
 */
#include "Human/Player/PlayerExpManager.h"

#include "HUD/UI_StatScreen.h"
#include "Human/Player/PlayerCharacter.h"
#include "Human/Player/UI_LevelAndEXP.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <string>

namespace game {

void PlayerExpManager::AddExpToPlayer(int exp) {
  PlayerCharacter* p = player.Get();
  if (!p) return;
  p->AddExp(exp);
  if (p->IsEntityJustLevelUp) {
    if (ui_stat_screen) {
      ui_stat_screen->DrawAvailablePoints();
      ui_stat_screen->ShowAllAddButton();
    }
    // Cleared once handled, or the next gain without a level-up would bring the add buttons back.
    p->IsEntityJustLevelUp = false;
  }
  RedrawUI();
}

void PlayerExpManager::InitStart() { RedrawUI(); }

void PlayerExpManager::RedrawUI() {
  PlayerCharacter* p = player.Get();
  UI_LevelAndEXP* ui = ui_level_exp.Get();
  if (!p || !ui) return;
  if (ui->level_text) ui->level_text->SetText(std::to_string(p->_levelCurrent));
  if (ui->exp_bar) {
    // 50 exp of 200 fills the bar to 0.25; a threshold of zero or less shows it empty instead of
    // dividing by it.
    const float next = static_cast<float>(p->entityCurrentNextLevelExp);
    ui->exp_bar->SetValue(next > 0.0f ? static_cast<float>(p->_expCurrent) / next : 0.0f);
  }
}

void PlayerExpManager::Describe(engine::TypeBuilder<PlayerExpManager>& type) {
  type.Field("player", &PlayerExpManager::player)
      .Field("ui_level_exp", &PlayerExpManager::ui_level_exp)
      .Field("ui_stat_screen", &PlayerExpManager::ui_stat_screen);
}

}  // namespace game
