/*
 * Builds the scene that the weapon tests share and keeps the kind assets alive while they run. A
 * test makes a fighter, then a HUD, then kinds and weapons: MakeHud creates the display that later
 * weapons report to, and MakeKind supplies the asset that a weapon refers to. MakeWeapon wires all
 * references before it runs a frame, because the weapon initialises itself from them on that
 * frame. Scene objects are reached through plain pointers, while kinds are owned by the fixture.
 */
#pragma once
// A player with the four HUD skill buttons (each with its stick, cooldown
// text and cover, and lock display) and weapon objects made from kind assets.

#include "game/Skills/SkillTestFixture.h"
#include "support/GameContent.h"

#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/UI_WeaponMastery.h"
#include "Skills/SO_PracticeSkill.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/serialization/AssetDatabase.h"

#include <memory>
#include <string>
#include <vector>

namespace weapontest {

class MasteryDisplay final : public game::UI_WeaponMastery {
 public:
  // -1 means nothing has been drawn yet, so a first draw with zeros can still be told apart.
  int draws = 0, level = -1, exp = -1, next = -1;
  void DrawWeaponMastery(int l, int e, int n) override {
    // Counts calls even when the values are unchanged, which lets a test see a bare redraw.
    ++draws;
    level = l;
    exp = e;
    next = n;
  }
};

class WeaponFixture : public skilltest::SkillFixture {
 protected:
  // Runs once per suite, before its first test, because Practice looks its skill up in the game
  // content.
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
  void TearDown() override {
    // Pointers from MakeKind end here, so a test must not keep one beyond its own run.
    kinds.clear();
    SkillFixture::TearDown();
  }

  game::SO_PracticeSkill* Practice() {
    return engine::AssetDatabase::Current().Find<game::SO_PracticeSkill>("skills/PracticeStrike");
  }

  // The fixture keeps ownership. The returned pointer stays valid as more kinds are added, because
  // growing the vector moves the owners and not the assets.
  template <class Kind>
  Kind* MakeKind(bool withSkills = true) {
    auto kind = std::make_unique<Kind>();
    kind->SetName("kind");
    if (withSkills) {
      // All four places get the same strike, the ultimate included; the kind decides which of them
      // a weapon uses.
      kind->_normalAttack = kind->_skillFirst = kind->_skillSecond = kind->_ultimate = Practice();
    }
    // Read before the move, since the unique_ptr is null afterwards.
    Kind* raw = kind.get();
    kinds.push_back(std::move(kind));
    return raw;
  }

  game::DynamicSkill* MakeHudButton(skilltest::Fighter& player, const std::string& name) {
    engine::GameObject* go = Make(name);
    auto* button = go->AddComponent<game::DynamicSkill>();
    button->entityUsingSkill = &player;
    button->skill_cd_uiText = Make(name + "-text", go)->AddComponent<engine::Text>();
    button->cooldownCover = Make(name + "-cover", go);
    button->childHud_joystick = Make(name + "-stick", go)->AddComponent<game::JoystickBase>();
    // The button's function and its stick are one object here, so both references lead to the same
    // input.
    button->button_function = button->childHud_joystick;
    button->locked_black_img = Make(name + "-black", go);
    button->lockedObject = Make(name + "-lock", go);
    button->redround = Make(name + "-round", go);
    button->level_require_txt = Make(name + "-level", go)->AddComponent<engine::Text>();
    button->skill_range_display = Make(name + "-range", go);
    return button;
  }

  game::PlayerSkillButtonManager* MakeHud(skilltest::Fighter& player) {
    auto* hud = Make("hud")->AddComponent<game::PlayerSkillButtonManager>();
    hud->attack_btn = MakeHudButton(player, "attack");
    hud->attack_btn->IsNormalAttack = true;
    hud->first_skill_btn = MakeHudButton(player, "first");
    hud->second_skill_btn = MakeHudButton(player, "second");
    hud->ultimate_skill_btn = MakeHudButton(player, "ultimate");
    // Replaces the fixture's display. Weapons made before this call keep the earlier one, or null
    // if there was none.
    display = Make("mastery")->AddComponent<MasteryDisplay>();
    return hud;
  }

  // A weapon object under `holder`, initialised by its first frame. The
  // holder gets the five holding points the kinds place models on.
  game::WeaponObjectPart* MakeWeapon(skilltest::Fighter& holder, game::WeaponBase& kind, bool player,
                                     game::PlayerSkillButtonManager* hud = nullptr, int baseDamage = 10) {
    // The points must exist before the frame below, in which the kind may place the model on one
    // of them.
    GiveHoldingPoints(holder);
    engine::GameObject* go =
        Make(holder.Entity_Unique_ID + "-weapon-" + std::to_string(++made), &holder.GetGameObject());
    auto* weapon = go->AddComponent<game::WeaponObjectPart>();
    weapon->weaponBase = &kind;
    weapon->entity = &holder;
    weapon->is_player_weapon = player;
    weapon->skillbtns = hud;
    weapon->ui_weapon_mastery = display;
    weapon->weaponBaseDamage = baseDamage;
    engine::GameObject* model = Make(go->GetName() + "-model", go);
    weapon->weaponModel = model;
    weapon->weaponTransform = &model->GetTransform();
    weapon->SubWeaponTransform = &Make(go->GetName() + "-sub", go)->GetTransform();
    weapon->SubWeaponTransform_2 = &Make(go->GetName() + "-sub2", go)->GetTransform();
    // Comes last: fields set after this frame would be too late for the initialisation.
    Step();
    return weapon;
  }

  void GiveHoldingPoints(skilltest::Fighter& holder) {
    // A holder with points keeps them, so all its weapons hang on the same transforms.
    if (holder.holdingRoot) return;
    engine::GameObject* body = &holder.GetGameObject();
    holder.holdingRoot = &Make("root", body)->GetTransform();
    holder.holdingChest = &Make("chest", body)->GetTransform();
    holder.holdingLeftHand = &Make("left-hand", body)->GetTransform();
    holder.holdingRightHand = &Make("right-hand", body)->GetTransform();
    holder.holdingHead = &Make("head", body)->GetTransform();
  }

  // Same order as the weapon's skill list: attack, first, second, ultimate.
  static game::WeaponButtons Buttons(game::PlayerSkillButtonManager& hud) {
    return {hud.attack_btn.Get(), hud.first_skill_btn.Get(), hud.second_skill_btn.Get(), hud.ultimate_skill_btn.Get()};
  }

  MasteryDisplay* display = nullptr;
  std::vector<std::unique_ptr<game::WeaponBase>> kinds;
  int made = 0;
};

}  // namespace weapontest
