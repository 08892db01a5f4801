// MainMap played headless from the start scene: the player equips bare hands
// through its weapon slot, kills the training target on the starter island
// with the four-punch combo, earns mastery once for the kill (never for hits
// on the corpse), and the mastery comes back from the saved record. Then it
// dashes: along its facing, along the walking stick, and on with the carried
// push through a jump until a second jump ends it, and in the sea.
//
// The HUD's skill buttons and weapon slots join MainMap with the HUD's own
// content; here they are made beside the scene the way that content will
// wire them.

#include "support/MainMapFixture.h"

#include "Camera/MainVirtualCamera.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/VirtualCameraShake.h"
#include "DataSaving/PlayerDataManager.h"
#include "HUD/DynamicSkill.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/WeaponSlotUI.h"
#include "HUD/WeaponSlotUIManager.h"
#include "HUD/VariableJoystick.h"
#include "Human/BasicBehaviour.h"
#include "Human/Enemy/TrainingTarget.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/Dash/SBOP_Dash.h"
#include "Skills/HandCombat/H_Combat_SBOP_NormalAttack.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using engine::Vector3;

class BareHandsPlayTest : public enginetest::MainMapFixture {
 protected:
  // The main map live with the player and the target on the starter island.
  void StartMainMap() {
    MainMapFixture::StartMainMap(0.2, [&] {
      target = engine::FindObjectOfType<game::TrainingTarget>();
      return static_cast<bool>(target);
    });
  }

  void Key(engine::KeyCode key, bool down) {
    engine::InputEvent event;
    event.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    event.key = key;
    world->GetOrAddSystem<engine::InputSystem>().Queue(event);
  }

  engine::Ref<game::TrainingTarget> target;
};

TEST_F(BareHandsPlayTest, TheComboKillsTheTargetMasteryComesOnceAndSurvivesTheSavedRecord) {
  StartMainMap();
  ASSERT_TRUE(player && target);
  EquipBareHands();
  ASSERT_TRUE(weapon);
  game::DynamicSkill& attack = *hud->attack_btn;
  auto* combo = dynamic_cast<game::H_Combat_SBOP_NormalAttack*>(attack.skill_SKOP.Get());
  ASSERT_NE(combo, nullptr) << "bare hands bind their own combo to the attack button";
  EXPECT_EQ(weapon->WeaponMasteryLevelCurrent(), 1);
  EXPECT_EQ(weapon->WeaponExpCurrent(), 0);
  const int damage = weapon->weaponCurrentDamage;
  ASSERT_GT(damage, 0);
  const int hp = target->CurrentHP();
  ASSERT_EQ(hp, 40);
  const int punchesToKill = (hp + damage - 1) / damage;
  ASSERT_LE(punchesToKill, 4) << "one combo is enough";
  // The live camera the punches shake (the lock hub comes with the cameras).
  auto* lock = Make("Target Lock")->AddComponent<game::SelectAndLockTarget>();
  engine::GameObject* camera = Make("Main Virtual Camera");
  lock->main_cam = camera->AddComponent<game::MainVirtualCamera>();
  auto* shake = camera->AddComponent<game::VirtualCameraShake>();
  lock->main_cam->cameraShake = shake;
  player->virtual_cameras = lock;

  // Each press comes in the last punch's recovery, so the combo chains and
  // the target falls to its last punch.
  int punches = 0;
  for (int press = 0; press < 12 && !target->IsDeath; ++press) {
    const game::SkillUseToken before = combo->CurrentUse();
    PressSkill(attack);
    if (FramesUntil([&] { return combo->CurrentUse() != before; }, 0.7)) ++punches;
    EXPECT_FLOAT_EQ(shake->starting_intensity, 2.0f);
    EXPECT_FLOAT_EQ(shake->shake_timer_total, 0.2f);
    shake->starting_intensity = 0.0f;
    FramesUntil([&] { return combo->isSkillFullEnd; }, 0.7);
  }
  ASSERT_TRUE(target->IsDeath) << "HP " << target->CurrentHP() << " after " << punches << " punches";
  EXPECT_EQ(punches, punchesToKill);
  EXPECT_EQ(player->killCount, 1);
  EXPECT_EQ(weapon->WeaponExpCurrent(), 20) << "the target's experience, once";
  EXPECT_GT(Heard("FS_Combat_Normal_1"), 0) << "the player hears its punches";

  // Punches on the corpse before it hides give nothing more.
  Frames(0.5);
  for (int press = 0; press < 2; ++press) {
    PressSkill(attack);
    Frames(0.6);
  }
  EXPECT_EQ(weapon->WeaponExpCurrent(), 20);
  EXPECT_EQ(player->killCount, 1);
  Frames(1.5);
  EXPECT_FALSE(target->GetGameObject().ActiveSelf()) << "the fallen target hides and, without a spawner, stays down";

  // Quit saves the records; the mastery reads back and is given to the bag's
  // weapon again as at the next start.
  std::optional<game::PlayerData> saved = QuitAndReadPlayerRecord();
  ASSERT_TRUE(saved.has_value());
  auto at = std::find(saved->weaponsMastery_unique_id.begin(), saved->weaponsMastery_unique_id.end(), "fighting_0001");
  ASSERT_NE(at, saved->weaponsMastery_unique_id.end());
  const size_t i = static_cast<size_t>(at - saved->weaponsMastery_unique_id.begin());
  EXPECT_EQ(saved->weaponsMastery_level[i], 1);
  EXPECT_EQ(saved->weaponsMastery_exp[i], 20);
  weapon->RewriteWeaponMasteryLevelExp(1, 0);
  game::DontDestroyPlayerWeaponBag::instance->RestoreMastery(*saved);
  EXPECT_EQ(weapon->WeaponMasteryLevelCurrent(), 1);
  EXPECT_EQ(weapon->WeaponExpCurrent(), 20);
}

TEST_F(BareHandsPlayTest, ThePlayerDashesAlongItsFacingOrItsWalkAndAJumpCarriesThePushOn) {
  StartMainMap();
  ASSERT_TRUE(player && player->dash_skill);
  EquipBareHands();
  // The dash button as the player's start binds it (the HUD brings its own).
  game::DynamicSkill* button = MakeSkillButton("Dash");
  button->skill_base = player->dash_skill;
  button->skill_SKOP = player->dash_skill->InitSkillObject(player.Get(), button->childHud_joystick.Get(),
                                                           button->skill_cd_uiText.Get(), nullptr, nullptr);
  player->dash_dynamic_skill = button;
  auto* dash = dynamic_cast<game::SBOP_Dash*>(button->skill_SKOP.Get());
  ASSERT_NE(dash, nullptr);
  EXPECT_EQ(dash->tempPlayer.Get(), player.Get());
  EXPECT_EQ(dash->SkillRange(), 5.0f);

  auto position = [&] { return player->GetTransform().GetPosition(); };
  auto dashOnce = [&] {
    const game::SkillUseToken before = dash->CurrentUse();
    PressSkill(*button);
    return FramesUntil([&] { return dash->CurrentUse() != before; }, 0.2);
  };
  auto settle = [&] {
    FramesUntil([&] { return !dash->isSkillStart && dash->CheckCD() && player->basicBehavior->isGrounded; }, 3.0);
    Frames(0.1);
  };

  // No stick: along where the player faces, away from the target (-z).
  player->moveBehaviour->InstantRotateToDirection({0, 0, -1});
  Frames(0.1);
  Vector3 from = position();
  ASSERT_TRUE(dashOnce());
  EXPECT_TRUE(player->isDashing);
  ASSERT_TRUE(FramesUntil([&] { return dash->isSkillFullEnd; }, 1.0));
  EXPECT_FALSE(player->isDashing);
  EXPECT_GT(from.z - position().z, 4.0f);
  EXPECT_NEAR(position().x, from.x, 0.05f);
  EXPECT_EQ(Heard("dash_land_1"), 1) << "a left dash on land";
  settle();

  // The walking stick held to the west: the dash goes that way.
  Key(engine::KeyCode::A, true);
  Frames(0.1);
  from = position();
  ASSERT_TRUE(dashOnce());
  FramesUntil([&] { return dash->isSkillFullEnd; }, 1.0);
  const float walkAndDash = from.x - position().x;
  Key(engine::KeyCode::A, false);
  EXPECT_GT(walkAndDash, 4.0f + 0.35f * 5.0f - 1.0f) << "the dash's own push on top of the walk";
  EXPECT_EQ(Heard("dash_land_2"), 1) << "then a right dash";
  settle();

  // A jump during the dash: the carried push goes on through the air.
  from = position();
  ASSERT_TRUE(dashOnce());
  EXPECT_EQ(Heard("dash_land_1"), 2) << "left again";
  Frames(0.1);
  player->moveBehaviour->Jump();
  Frames(kFrame);
  const Vector3 atJump = position();
  EXPECT_FALSE(player->basicBehavior->isGrounded);
  Frames(0.35);
  const float carried = atJump.x - position().x;
  EXPECT_GT(carried, 1.0f) << "the smaller push through the air";
  settle();

  // A second jump ends the carried push at once.
  ASSERT_TRUE(dashOnce());
  Frames(0.1);
  player->moveBehaviour->Jump();
  Frames(0.1);
  player->moveBehaviour->Jump();
  Frames(2 * kFrame);
  EXPECT_FALSE(dash->isSkillStart) << "the dash is over";
  EXPECT_FALSE(player->isDashing);
  const Vector3 atSecondJump = position();
  Frames(0.3);
  EXPECT_LT(std::fabs(atSecondJump.x - position().x), 0.2f);
  EXPECT_LT(carried, 4.0f);

  // Into the sea to the east: dashes there are heard as water dashes, and
  // still alternate (the fifth dash goes left).
  Key(engine::KeyCode::D, true);
  ASSERT_TRUE(FramesUntil([&] { return player->InWater; }, 8.0));
  Key(engine::KeyCode::D, false);
  Frames(0.2);
  FramesUntil([&] { return !dash->isSkillStart && dash->CheckCD(); }, 2.0);
  ASSERT_TRUE(dashOnce());
  EXPECT_EQ(Heard("dash_water_1"), 1);
  FramesUntil([&] { return !dash->isSkillStart && dash->CheckCD(); }, 2.0);
  ASSERT_TRUE(dashOnce());
  EXPECT_EQ(Heard("dash_water_2"), 1);
  EXPECT_EQ(Heard("dash_land_1"), 2);
  EXPECT_EQ(Heard("dash_land_2"), 2);
}

// MainMap as it ships: the fresh record's bare hands wait in the first
// weapon slot (not in hand) and the HUD's dash button carries the player's
// dash, made at the player's first frame while the start scene was still the
// active one and kept alive after it unloaded.
TEST_F(BareHandsPlayTest, MainMapStartsWithBareHandsInTheFirstSlotAndTheDashOnTheHud) {
  StartMainMap();
  ASSERT_TRUE(player);
  auto* slots = engine::FindObjectOfType<game::WeaponSlotUIManager>();
  ASSERT_NE(slots, nullptr);
  ASSERT_TRUE(slots->slotFirst && slots->slotSecond && slots->slotThird);
  game::WeaponObjectPart* hands = slots->slotFirst->weapon.Get();
  ASSERT_NE(hands, nullptr) << "a new record's first weapon is in slot 0";
  EXPECT_EQ(hands, game::DontDestroyPlayerWeaponBag::instance->GetWeaponObjectPart("fighting_0001"));
  EXPECT_EQ(slots->slotSecond->weapon.Get(), nullptr);
  EXPECT_EQ(slots->slotThird->weapon.Get(), nullptr);
  EXPECT_TRUE(slots->slotFirst->childHud_button->ActiveSelf());
  EXPECT_FALSE(slots->slotSecond->childHud_button->ActiveSelf());
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr) << "equipped at rest";

  // The dash: bound to the HUD's button, its runtime object alive in the game scene.
  game::DynamicSkill* dashButton = player->dash_dynamic_skill.Get();
  ASSERT_NE(dashButton, nullptr) << "the scene links the HUD's dash button";
  EXPECT_EQ(dashButton->skill_base.Get(), player->dash_skill.Get());
  auto* dash = dynamic_cast<game::SBOP_Dash*>(dashButton->skill_SKOP.Get());
  ASSERT_NE(dash, nullptr) << "the dash's runtime object outlives the start scene";
  EXPECT_EQ(dash->GetGameObject().GetScene(), player->GetGameObject().GetScene());
  ASSERT_TRUE(player->dash_joystick);
  EXPECT_TRUE(player->dash_joystick->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(dynamic_cast<game::VariableJoystick*>(player->dash_joystick.Get())->skillDynamic.Get(), dashButton);

  // A tap on the slot takes the hands in hand with their own skills; a
  // second puts them away.
  slots->slotFirst->WeaponUIClick();
  Frames(kFrame);
  EXPECT_EQ(player->Entity_weaponHolding.Get(), hands);
  game::DynamicSkill* attack = slots->slotFirst->normalAttack.Get();
  ASSERT_NE(attack, nullptr);
  EXPECT_NE(dynamic_cast<game::H_Combat_SBOP_NormalAttack*>(attack->skill_SKOP.Get()), nullptr);
  slots->slotFirst->WeaponUIClick();
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr);
}

}  // namespace
