// Mastery, damage and the initialisation order of the carried weapon.

#include "game/Weapons/WeaponTestFixture.h"

#include "DataSaving/PlayerData.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "engine/core/Log.h"
#include "Weapons/FruitChop_SO.h"
#include "Weapons/HandCombat_SO.h"
#include "Weapons/SwordCutlass_SO.h"

#include <gtest/gtest.h>

namespace {

using game::WeaponBase;
using game::WeaponObjectPart;

// TEST_F takes the suite name from this class, so the empty subclass gives these tests a suite of
// their own while the set-up stays shared. The table tests below need no world and use plain TEST
// under another name, because googletest does not allow TEST and TEST_F in one suite.
class WeaponMasteryTest : public weapontest::WeaponFixture {};

TEST(WeaponMasteryTable, ExperienceToTheNextLevelFollowsTheSinglePrecisionCurve) {
  // The needs are written out instead of being recomputed, so a change of precision or rounding in
  // the curve shows up as a different whole number. The values 70 and 73 come back below through a
  // live weapon.
  const struct { int level, need; } cases[] = {{1, 70}, {2, 73}, {10, 238}, {100, 28909}};
  for (const auto& c : cases) EXPECT_EQ(WeaponObjectPart::NextLevelExp(c.level), c.need) << "level " << c.level;
}

TEST(WeaponMasteryTable, TypeToSlotAndAttribute) {
  using T = WeaponBase::WeaponType;
  EXPECT_EQ(WeaponBase::GetWeaponTypeSlot(T::Hand), 0);
  EXPECT_EQ(WeaponBase::GetWeaponTypeSlot(T::Sword), 1);
  EXPECT_EQ(WeaponBase::GetWeaponTypeSlot(T::Gun), 1) << "a gun shares the sword's slot";
  EXPECT_EQ(WeaponBase::GetWeaponTypeSlot(T::Fruit), 2);
  // A type with no slot answers -1, so a caller has to check the result before it indexes with it.
  EXPECT_EQ(WeaponBase::GetWeaponTypeSlot(static_cast<T>(7)), -1);
  // Defense is the fallback argument. Gun replaces it here, while the unknown type below hands it
  // back unchanged.
  EXPECT_EQ(WeaponBase::GetWeaponTypeAttribute(T::Gun, game::AttributeName::Defense), game::AttributeName::Gun);
  EXPECT_EQ(WeaponBase::GetWeaponTypeAttribute(static_cast<T>(7), game::AttributeName::Defense),
            game::AttributeName::Defense)
      << "an unknown type leaves the attribute as it was";
}

TEST_F(WeaponMasteryTest, ANewPlayerWeaponStartsAtLevelOneNeedingSeventy) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  // MakeWeapon runs a frame before it returns, so the weapon is already initialised and can be
  // read at once.
  auto* weapon = MakeWeapon(*player, *MakeKind<game::SwordCutlass_SO>(), true, hud);
  EXPECT_EQ(weapon->WeaponMasteryLevelCurrent(), 1);
  EXPECT_EQ(weapon->WeaponExpCurrent(), 0);
  EXPECT_EQ(weapon->WeaponExpNextLevel(), 70);
  // The stated maximum is 600 even though gains stop at 599, as the next test shows. A display
  // that reads this number will not see the current level reach it through AddExpMasteryWeapon.
  EXPECT_EQ(weapon->WeaponMasteryLevelMax(), 600);
}

TEST_F(WeaponMasteryTest, AGainRaisesAtMostOneLevelAndDropsTheExcessAndStopsAt599) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* weapon = MakeWeapon(*player, *MakeKind<game::SwordCutlass_SO>(), true, hud);

  // One short of the 70 needed, which fixes the threshold from below: no level yet, and the gain
  // is kept.
  weapon->AddExpMasteryWeapon(69);
  EXPECT_EQ(weapon->WeaponMasteryLevelCurrent(), 1);
  EXPECT_EQ(weapon->WeaponExpCurrent(), 69);
  // The total of 69 + 500 = 569 would pay for several levels if the excess carried over. Instead
  // the level goes from 1 to 2 and the experience restarts at 0.
  weapon->AddExpMasteryWeapon(500);
  EXPECT_EQ(weapon->WeaponMasteryLevelCurrent(), 2) << "one level per gain";
  EXPECT_EQ(weapon->WeaponExpCurrent(), 0) << "the excess is lost";
  EXPECT_EQ(weapon->WeaponExpNextLevel(), 73);
  EXPECT_EQ(display->level, 2);
  EXPECT_EQ(display->next, 73);

  // Taken as a starting count, because the set-up and the gains above have drawn as well. The two
  // calls below must add exactly two draws.
  const int drawsBefore = display->draws;
  weapon->AddExpMasteryWeapon(0);
  weapon->AddExpMasteryWeapon(-5);
  EXPECT_EQ(weapon->WeaponExpCurrent(), 0) << "nothing but a redraw";
  EXPECT_EQ(display->draws, drawsBefore + 2);

  // Writes level and experience directly and also renews the need for the next level, so the need
  // must be read after this call.
  weapon->RewriteWeaponMasteryLevelExp(599, 0);
  const int need = weapon->WeaponExpNextLevel();
  weapon->AddExpMasteryWeapon(need - 1);
  EXPECT_EQ(weapon->WeaponExpCurrent(), need - 1) << "a smaller gain at the top is added";
  // With need - 1 already stored, this brings the total exactly to the need. At 599 that empties
  // the experience but raises no level.
  weapon->AddExpMasteryWeapon(1);
  EXPECT_EQ(weapon->WeaponMasteryLevelCurrent(), 599) << "600 is never reached by play";
  EXPECT_EQ(weapon->WeaponExpCurrent(), 0);
}

TEST_F(WeaponMasteryTest, DamageAndBonusUseIntegerDivisionOfTheHoldersPoints) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* sword = MakeWeapon(*player, *MakeKind<game::SwordCutlass_SO>(), true, hud, 10);
  auto* fruit = MakeWeapon(*player, *MakeKind<game::FruitChop_SO>(), true, hud, 10);
  auto* hands = MakeWeapon(*player, *MakeKind<game::HandCombat_SO>(), true, hud, 10);
  // The three kinds of points differ, so a weapon that read the wrong field would miss its
  // expected damage. With the 4 melee points the sword would give 10 + (10 + 4) / 2 = 17, not 18.
  player->_sp_Sword = 7;
  player->_sp_Fruit = 2;
  player->_fruit_ac_modify = 1;  // accessory bonuses count
  player->_sp_Melee = 4;

  // Mastery 40 gives 40 / 4 = 10, and 40 / 600 is 0, so the player level adds nothing. Then 17 / 2
  // is cut to 8, which makes 18.
  sword->RewriteWeaponMasteryLevelExp(40, 0);
  EXPECT_EQ(sword->GetWeaponAttributeAffectValue(), 10);
  EXPECT_EQ(sword->WeaponDamage(), 18) << "10 + (10 + 7) / 2";
  // Mastery 41 gives 10 as well, since 41 / 4 drops the remainder. The fruit points count as 2 + 1
  // = 3, so 13 / 2 = 6 and the damage is 16.
  fruit->RewriteWeaponMasteryLevelExp(41, 0);
  EXPECT_EQ(fruit->GetWeaponAttributeAffect(), game::AttributeName::Fruit);
  EXPECT_EQ(fruit->WeaponDamage(), 10 + (10 + 3) / 2);
  hands->RewriteWeaponMasteryLevelExp(1, 0);
  EXPECT_EQ(hands->GetWeaponAttributeAffect(), game::AttributeName::Melee);
  EXPECT_EQ(hands->WeaponDamage(), 12) << "10 + (0 + 4) / 2";

  // The bonus: (float)(player level * (mastery / 600)) * 0.1 + mastery / 4.
  const struct {
    // The player level counts only once mastery / 600 reaches 1. At 50/599 the bonus is 599 / 4 =
    // 149; at 50/600 it is 5 + 150 = 155; at 2550/600 it is 255 + 150 = 405.
    int playerLevel, mastery, bonus;
  } cases[] = {{50, 1, 0}, {50, 7, 1}, {50, 599, 149}, {50, 600, 155}, {2550, 600, 405}, {0, 0, 0}};
  for (const auto& c : cases) {
    // Written before the mastery, so the bonus below sees both new values whether it is worked out
    // on the rewrite or on reading.
    player->_levelCurrent = c.playerLevel;
    sword->RewriteWeaponMasteryLevelExp(c.mastery, 0);
    EXPECT_EQ(sword->GetWeaponAttributeAffectValue(), c.bonus) << c.playerLevel << "/" << c.mastery;
  }
}

TEST_F(WeaponMasteryTest, TheTypeIsWrittenBeforeInitiatePicksTheAttribute) {
  // A fresh kind asset still carries the default type (Hand) until the
  // kind writes its own; the object must see Sword, not Melee.
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* kind = MakeKind<game::SwordCutlass_SO>();
  // Guards the premise: if the asset already said Sword, the checks below would pass whatever the
  // order was.
  ASSERT_EQ(kind->weaponType, WeaponBase::WeaponType::Hand);
  auto* weapon = MakeWeapon(*player, *kind, true, hud);
  // The weapon's first frame changed the kind asset itself, not a private copy, so other weapons
  // sharing that asset would see the new type too.
  EXPECT_EQ(kind->weaponType, WeaponBase::WeaponType::Sword);
  EXPECT_EQ(kind->WeaponSlotIndex, 1);
  EXPECT_TRUE(kind->isBaseAwake);
  EXPECT_EQ(weapon->GetWeaponAttributeAffect(), game::AttributeName::Sword);
}

TEST_F(WeaponMasteryTest, AnEnemyWeaponIgnoresMasteryAndUsesSkillsForFree) {
  auto* enemy = MakeFighter("enemy", false);
  // No HUD is passed, so skillbtns stays null and the weapon must initialise without any buttons.
  auto* weapon = MakeWeapon(*enemy, *MakeKind<game::SwordCutlass_SO>(), false);
  // 33 differs from the default base damage of 10, so the check below shows that neither the gain
  // nor the update recomputed it.
  weapon->SetEnemyWeaponDamage(33);
  weapon->AddExpMasteryWeapon(1000);
  weapon->UpdateCurrentValue();
  EXPECT_EQ(weapon->WeaponDamage(), 33);
  EXPECT_EQ(weapon->WeaponExpCurrent(), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(weapon->Weapon_Skill_SKOP_List[i]) << i;
    // The same practice definition yields 5 for the player in the next test, so the free cost
    // belongs to the enemy's skill object and the shared definition keeps its own.
    EXPECT_EQ(weapon->Weapon_Skill_SKOP_List[i]->mana_cost, 0) << "the definition asks 5";
    EXPECT_EQ(weapon->Weapon_Skill_SKOP_List[i]->skill_cd_uiText.Get(), nullptr);
    EXPECT_EQ(weapon->Weapon_Skill_SKOP_List[i]->weapon.Get(), weapon);
  }
  // MakeKind fills the ultimate of the asset too, so the empty entry comes from the kind and not
  // from a missing definition.
  EXPECT_FALSE(weapon->Weapon_Skill_SKOP_List[3]) << "a three-skill kind leaves the ultimate empty";
}

TEST_F(WeaponMasteryTest, ThePlayersSkillsTakeEachButtonsUserTextAndCover) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* weapon = MakeWeapon(*player, *MakeKind<game::SwordCutlass_SO>(), true, hud);
  // The order matches the indices of Weapon_Skill_SKOP_List: 0 attack, 1 first, 2 second. The
  // ultimate is left out because this kind makes none.
  game::DynamicSkill* buttons[] = {hud->attack_btn.Get(), hud->first_skill_btn.Get(), hud->second_skill_btn.Get()};
  for (int i = 0; i < 3; ++i) {
    game::SkillBaseObjectPart* made = weapon->Weapon_Skill_SKOP_List[i].Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->skill_cd_uiText.Get(), buttons[i]->skill_cd_uiText.Get()) << i;
    EXPECT_EQ(made->cooldownCover.Get(), buttons[i]->cooldownCover.Get()) << i;
    // The stick is taken from the button's childHud_joystick. Each button has its own, so swapped
    // wiring would be noticed.
    EXPECT_EQ(made->skillJoystick.Get(), buttons[i]->childHud_joystick.Get()) << i;
    EXPECT_EQ(made->mana_cost, 5) << "the player pays what the definition asks";
  }
}

TEST_F(WeaponMasteryTest, SkillTextsForTheItemPanel) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* weapon = MakeWeapon(*player, *MakeKind<game::SwordCutlass_SO>(), true, hud);
  // The practice strike is marked as a combo attack: specials are 1 and 2.
  EXPECT_EQ(weapon->GetSkillString(true, 1), "Practice Strike");
  EXPECT_EQ(weapon->GetSkillString(false, 2), "0");
  EXPECT_EQ(weapon->GetSkillString(true, 3), "") << "the third line stays empty";
  // Lines count from 1, so 0 names no skill and gives an empty text.
  EXPECT_EQ(weapon->GetSkillString(true, 0), "");
}

TEST_F(WeaponMasteryTest, SavedMasteryIsBroughtIntoWhatPlayCanReachOnLoad) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* sword = MakeWeapon(*player, *MakeKind<game::SwordCutlass_SO>(), true, hud);
  auto* hands = MakeWeapon(*player, *MakeKind<game::HandCombat_SO>(), true, hud);
  auto* bag = Make("bag")->AddComponent<game::DontDestroyPlayerWeaponBag>();
  // The keys are the ids that a saved record uses to find its weapon.
  bag->PlayerWeaponDict["sword_0001"] = sword;
  bag->PlayerWeaponDict["fighting_0001"] = hands;

  // Levels are brought into 1 to 599. Experience that is negative or too large for the level
  // becomes 0 rather than the nearest allowed value: 1000000 at level 5 loads as 0, while 7 at a
  // level cut from 100000 to 599 is kept.
  const struct {
    int savedLevel, savedExp, level, exp;
  } cases[] = {{0, 5, 1, 5},     {1, 0, 1, 0},        {250, 3, 250, 3},   {599, 0, 599, 0},
               {600, 0, 599, 0}, {100000, 7, 599, 7}, {5, 1000000, 5, 0}, {-3, -8, 1, 0}};
  for (const auto& c : cases) {
    game::PlayerData saved;
    // The sword sits in the middle, so the entries must be paired by index. The bag does not hold
    // sword_0009, and that entry must not disturb the other two.
    saved.weaponsMastery_unique_id = {"fighting_0001", "sword_0001", "sword_0009"};
    saved.weaponsMastery_level = {3, c.savedLevel, 8};
    saved.weaponsMastery_exp = {4, c.savedExp, 0};
    // Opened anew for each row, so a warning from an earlier row cannot satisfy the check below.
    engine::LogCapture log;
    bag->RestoreMastery(saved);
    EXPECT_EQ(sword->WeaponMasteryLevelCurrent(), c.level) << c.savedLevel;
    EXPECT_EQ(sword->WeaponExpCurrent(), c.exp) << c.savedExp;
    EXPECT_EQ(sword->WeaponExpNextLevel(), WeaponObjectPart::NextLevelExp(c.level));
    EXPECT_EQ(hands->WeaponMasteryLevelCurrent(), 3);
    EXPECT_EQ(hands->WeaponExpCurrent(), 4);
    // A warning is due exactly when loading changed a value: 0/5 becomes 1/5 and warns, 250/3
    // stays and does not.
    const bool clamped = c.level != c.savedLevel || c.exp != c.savedExp;
    EXPECT_EQ(log.Contains("sword_0001", engine::LogLevel::Warning), clamped) << c.savedLevel << "/" << c.savedExp;
  }
  // Arrays of different lengths pair only what they share.
  game::PlayerData shortRecord;
  // Two ids and two experiences but one level leave a single complete entry, the one for the
  // hands.
  shortRecord.weaponsMastery_unique_id = {"fighting_0001", "sword_0001"};
  shortRecord.weaponsMastery_level = {9};
  shortRecord.weaponsMastery_exp = {1, 2};
  bag->RestoreMastery(shortRecord);
  EXPECT_EQ(hands->WeaponMasteryLevelCurrent(), 9);
  EXPECT_EQ(sword->WeaponMasteryLevelCurrent(), 1) << "left as the last case loaded it";
}

}  // namespace
