// Weapons on their own: one tap that switches the held weapon (the old one
// put away and its buttons emptied, the new one taken in hand, its three
// skills bound, its blade placed) with the frame after it, and one mastery gain that levels up and
// re-evaluates the four buttons' locks.

#include "SkillBenchArena.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/WeaponSlotUI.h"
#include "HUD/WeaponSlotUIManager.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/IronMace_SO.h"
#include "Weapons/SwordDualKatana_SO.h"
#include "Weapons/WeaponObjectPart.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The constructor wires player, HUD, weapons and slots by hand, in that order because the later
// ones point at the earlier. It ends with a click on slot 0, so the first timed tap, on slot 1, is
// a change of weapon.
struct WeaponScene {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  benchgame::BenchFighter* player = nullptr;
  game::PlayerSkillButtonManager* hud = nullptr;
  game::WeaponSlotUIManager* manager = nullptr;
  game::WeaponSlotUI* slots[2] = {};
  game::WeaponObjectPart* weapons[2] = {};
  game::IronMace_SO mace;
  game::SwordDualKatana_SO katana;

  WeaponScene() {
    world->MakeCurrent();
    world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
    engine::GameObject* body = world->CreateGameObject("player");
    player = body->AddComponent<benchgame::BenchFighter>();
    player->player = true;
    player->Entity_Unique_ID = "player";
    // Walks over the addresses of the fighter's own fields, so the assignment at the end of the
    // loop body fills the player and not a copy.
    for (auto* point : {&player->holdingRoot, &player->holdingChest, &player->holdingLeftHand,
                        &player->holdingRightHand, &player->holdingHead}) {
      engine::GameObject* go = world->CreateGameObject("point");
      go->GetTransform().SetParent(&body->GetTransform());
      *point = &go->GetTransform();
    }
    hud = world->CreateGameObject("hud")->AddComponent<game::PlayerSkillButtonManager>();
    // Pointers to the HUD's fields again: the loop below fills the HUD itself, and the slots later
    // read their four buttons from it.
    engine::Ref<game::DynamicSkill>* buttons[] = {&hud->attack_btn, &hud->first_skill_btn, &hud->second_skill_btn,
                                                  &hud->ultimate_skill_btn};
    for (auto* button : buttons) {
      engine::GameObject* go = world->CreateGameObject("button");
      auto* b = go->AddComponent<game::DynamicSkill>();
      b->entityUsingSkill = player;
      b->skill_cd_uiText = world->CreateGameObject("text")->AddComponent<engine::Text>();
      b->cooldownCover = world->CreateGameObject("cover");
      b->childHud_joystick = world->CreateGameObject("stick")->AddComponent<game::JoystickBase>();
      b->lockedObject = world->CreateGameObject("lock");
      *button = b;
    }
    manager = world->CreateGameObject("slots")->AddComponent<game::WeaponSlotUIManager>();
    // Index 0 is the mace and 1 the katana, and the same index names the weapon's slot.
    game::WeaponBase* kinds[] = {&mace, &katana};
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* go = world->CreateGameObject("weapon");
      go->GetTransform().SetParent(&body->GetTransform());
      auto* w = go->AddComponent<game::WeaponObjectPart>();
      w->weaponBase = kinds[i];
      w->entity = player;
      w->is_player_weapon = true;
      w->skillbtns = hud;
      w->weaponTransform = &world->CreateGameObject("blade")->GetTransform();
      w->SubWeaponTransform = &world->CreateGameObject("blade2")->GetTransform();
      weapons[i] = w;
      auto* slot = world->CreateGameObject("slot")->AddComponent<game::WeaponSlotUI>();
      slot->slot_number = 1;
      slot->weaponSlotUIManager = manager;
      slot->playerCharacter = player;
      slot->normalAttack = hud->attack_btn;
      slot->skillFirst = hud->first_skill_btn;
      slot->skillSecond = hud->second_skill_btn;
      slot->skillUltimate = hud->ultimate_skill_btn;
      slots[i] = slot;
    }
    world->Frame(0.02f);
    // Runtime objects as the skills would make them (the bench needs no templates).
    for (game::WeaponObjectPart* w : weapons) {
      // BenchSkillPart's hooks are empty, so the skills' own effects stay out of the timing.
      for (int s = 0; s < 3; ++s) {
        w->Weapon_Skill_SKOP_List[s] = world->CreateGameObject("skill")->AddComponent<benchgame::BenchSkillPart>();
      }
      // The comparison recovers the index that the range loop hides. The weapon is offered to its
      // slot only once its three skills are in the list.
      slots[w == weapons[0] ? 0 : 1]->CanEquipWeapon(w);
    }
    // The two slots stand for two slot kinds: the second holds a sword of another type key.
    katana.weaponType = game::WeaponBase::WeaponType::Gun;
    // The katana's type changed after both CanEquipWeapon calls, so the slots were offered the
    // weapons under their first types, while this click and the later taps run under the new one.
    slots[0]->WeaponUIClick();
  }
};

// Iterations alternate between the two directions, so the reported time is an average of mace to
// katana and katana to mace, each with its following frame.
void BM_WeaponSwitchInOneTap(benchmark::State& state) {
  // Declared before the scene, so it is in force while the scene is built and is destroyed after
  // it.
  engine::LogCapture quiet(engine::LogLevel::Error);
  WeaponScene scene;
  int next = 1;
  for (auto _ : state) {
    scene.slots[next]->WeaponUIClick();
    // The frame after the tap, in which the mace's delayed hold lands.
    scene.world->Frame(0.02f);
    // Flips 1 to 0 and 0 to 1: the taps go to slots 1, 0, 1, 0, and no slot is tapped twice
    // running.
    next ^= 1;
    benchmark::DoNotOptimize(scene.player->Entity_weaponHolding.Get());
  }
  // Checked after the timed loop. An empty hand reports an error, so a switch that did nothing
  // cannot pass for a fast one.
  if (!scene.player->Entity_weaponHolding) state.SkipWithError("no weapon in hand");
}
BENCHMARK(BM_WeaponSwitchInOneTap);

void BM_MasteryGainWithLevelUp(benchmark::State& state) {
  engine::LogCapture quiet(engine::LogLevel::Error);
  WeaponScene scene;
  game::WeaponObjectPart& weapon = *scene.weapons[0];
  for (auto _ : state) {
    // Keeps room for a level-up in each iteration. From level 1, 597 gains of one level reach 598;
    // the next pass then drops back to level 1 with no experience and gains from there. The reset
    // is timed too, but falls on only about one iteration in 597.
    if (weapon.WeaponMasteryLevelCurrent() >= 598) weapon.RewriteWeaponMasteryLevelExp(1, 0);
    // The amount is asked for anew each time, so it follows the current level's requirement.
    weapon.AddExpMasteryWeapon(weapon.WeaponExpNextLevel());
    benchmark::DoNotOptimize(weapon.WeaponDamage());
  }
}
BENCHMARK(BM_MasteryGainWithLevelUp);

}  // namespace

// Defines main, so this bench is linked as a program of its own, apart from the other benches that
// do the same.
BENCHMARK_MAIN();
