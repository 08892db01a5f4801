/*
 * Keeps the debug table closed unless isCanCheatTable is set; a missing CreativeBuild counts as
 * no. Start deactivates the opener's own object, OpenCheat checks the permission again on each
 * call, and CloseCheat hides the table without asking.
 */
#include "_GameManagers/CheatOpen.h"

#include "_GameManagers/CreativeBuild.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {

bool CanCheat() {
  CreativeBuild* build = CreativeBuild::instance.Get();
  return build && build->isCanCheatTable;
}

}  // namespace

void CheatOpen::Start() {
  if (!CanCheat()) GetGameObject().SetActive(false);
}

void CheatOpen::OpenCheat() {
  if (!CanCheat()) return;
  if (engine::GameObject* menu = cheat_menu.Get()) menu->SetActive(true);
}

void CheatOpen::CloseCheat() {
  if (engine::GameObject* menu = cheat_menu.Get()) menu->SetActive(false);
}

void CheatOpen::Describe(engine::TypeBuilder<CheatOpen>& type) {
  type.Field("cheat_menu", &CheatOpen::cheat_menu)
      .Operation("OpenCheat", &CheatOpen::OpenCheat)
      .Operation("CloseCheat", &CheatOpen::CloseCheat);
}

}  // namespace game
