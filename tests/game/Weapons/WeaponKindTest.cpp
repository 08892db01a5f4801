// The thirteen player weapon kinds: animation tables, model placement, the
// delayed hold, binding to the HUD, and the weapon content.

#include "game/Weapons/WeaponTestFixture.h"

#include "Weapons/FruitBomb_SO.h"
#include "Weapons/FruitChop_SO.h"
#include "Weapons/FruitRocket_SO.h"
#include "Weapons/FruitSpin_SO.h"
#include "Weapons/FruitSpring_SO.h"
#include "Weapons/HandCombat_SO.h"
#include "Weapons/IronMace_SO.h"
#include "Weapons/SwordCutlass_SO.h"
#include "Weapons/SwordDualKatana_SO.h"
#include "Weapons/SwordSaber_SO.h"
#include "Weapons/SwordTripleKatana_SO.h"
#include "Weapons/SwordWardensSword_SO.h"
#include "Weapons/Trident_SO.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using game::PlayerWeaponKind;
using game::WeaponBase;

// Used by the tests that need a fighter, a HUD and a weapon object. They hold and unhold a kind,
// then compare the parents of the weapon's transforms and the skills on the buttons, stepping
// frames only where a delay or a one-frame flag matters.
class WeaponKindTest : public weapontest::WeaponFixture {};

// A plain TEST, since the lookup is a const method of the kind and needs neither a scene nor a
// fighter.
TEST(WeaponKindAnimations, EachKindMapsItsNumbersToItsStatesAndCrossFadesOnlyWhereItMay) {
  const game::HandCombat_SO hands;
  const game::SwordCutlass_SO cutlass;
  const game::SwordDualKatana_SO dual;
  const game::SwordSaber_SO saber;
  const game::SwordTripleKatana_SO triple;
  const game::IronMace_SO mace;
  const game::SwordWardensSword_SO warden;
  const game::Trident_SO trident;
  const game::FruitBomb_SO bomb;
  const game::FruitChop_SO chop;
  const game::FruitRocket_SO rocket;
  const game::FruitSpin_SO spin;
  const game::FruitSpring_SO spring;
  const struct {
    const PlayerWeaponKind* kind;
    const char* name;
    int index;
    // Only a request. A fade comes back when it is asked for and the kind allows it at that
    // number: the hands fade into their first punch over 0.05 s but never into QuickTackle, and
    // the dual katana's third attack has none when it is not asked for.
    bool askCrossfade;
    // Numbers a kind does not know, such as -1 for the spring or 9 for the trident, must give no
    // state instead of a neighbour's. The triple katana's two skills are crossed: 4 plays skill_2
    // and 5 plays skill_1.
    const char* state;  // "" plays nothing
    float fade;
  } cases[] = {
      {&hands, "hands", 0, true, "hand_cb_atk1", 0.05f},
      {&hands, "hands", 4, true, "QuickTackle", 0.0f},
      {&hands, "hands", 5, false, "GroundSmash", 0.0f},
      {&cutlass, "cutlass", 3, true, "sword_cutlass_atk4", 0.01f},
      {&cutlass, "cutlass", 5, true, "AirSlash", 0.01f},
      {&cutlass, "cutlass", 6, true, "", 0.0f},
      {&dual, "dual", 4, true, "Whirlwind", 0.1f},
      {&dual, "dual", 2, false, "sword_dualkatana_atk3", 0.0f},
      {&saber, "saber", 4, true, "skill_1", 0.01f},
      {&triple, "triple", 4, true, "skill_2", 0.0f},
      {&triple, "triple", 5, false, "skill_1", 0.0f},
      {&triple, "triple", 1, true, "atk2", 0.05f},
      {&mace, "mace", 5, true, "skill_2", 0.0f},
      {&warden, "warden", 3, true, "atk4", 0.05f},
      {&trident, "trident", 5, true, "skill_2_start", 0.0f},
      {&trident, "trident", 7, false, "skill_2_loop", 0.0f},
      {&trident, "trident", 8, false, "skill_2_end", 0.0f},
      {&trident, "trident", 9, false, "", 0.0f},
      {&bomb, "bomb", 6, true, "explosive_jump", 0.0f},
      {&bomb, "bomb", 0, true, "targeted_1", 0.0f},
      {&chop, "chop", 3, false, "", 0.0f},
      {&rocket, "rocket", 3, true, "RocketCrash 0", 0.0f},
      {&spin, "spin", 3, false, "", 0.0f},
      {&spring, "spring", 5, true, "spring_leap_3", 0.0f},
      {&spring, "spring", -1, true, "", 0.0f},
  };
  for (const auto& c : cases) {
    const PlayerWeaponKind::SkillAnimation a = c.kind->AnimationForSkill(c.index, c.askCrossfade);
    EXPECT_EQ(a.state, c.state) << c.name << " " << c.index;
    EXPECT_FLOAT_EQ(a.crossfadeSeconds, c.fade) << c.name << " " << c.index;
  }
}

TEST_F(WeaponKindTest, FruitsReportMinusOneAsFullEndAndAttackSpeedSwordsTheirNormalAttack) {
  auto* chop = MakeKind<game::FruitChop_SO>();
  EXPECT_FLOAT_EQ(chop->GetNormalAttackAnimationFullEndTime(), -1.0f);
  EXPECT_FLOAT_EQ(chop->GetNormalAttackSpeed(), -1.0f);
  auto* cutlass = MakeKind<game::SwordCutlass_SO>();
  EXPECT_FLOAT_EQ(cutlass->GetNormalAttackAnimationFullEndTime(), 0.6f);
  // The speed is the reciprocal of the full-end time: 0.6 s per attack makes about 1.67 attacks a
  // second.
  EXPECT_FLOAT_EQ(cutlass->GetNormalAttackSpeed(), 1.0f / 0.6f);
}

TEST_F(WeaponKindTest, TheCutlassBindsAtOnceAndReachesTheHandAQuarterSecondLater) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* kind = MakeKind<game::SwordCutlass_SO>();
  auto* weapon = MakeWeapon(*player, *kind, true, hud);
  // Equipping puts the model on the body; the hold further down is what takes it to the hand.
  kind->EquipWeapon(*weapon);
  EXPECT_EQ(weapon->weaponTransform->GetParent(), player->holdingRoot.Get()) << "worn at the hip";

  kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
  // Checked before any frame is stepped: the fighter and the buttons change at once, and only the
  // model is delayed.
  EXPECT_EQ(player->Entity_weaponHolding.Get(), weapon);
  EXPECT_EQ(hud->attack_btn->skill_SKOP.Get(), weapon->Weapon_Skill_SKOP_List[0].Get());
  EXPECT_EQ(hud->second_skill_btn->skill_SKOP.Get(), weapon->Weapon_Skill_SKOP_List[2].Get());
  // The cutlass brings three skills, so nothing is bound to the fourth button.
  EXPECT_EQ(hud->ultimate_skill_btn->skill_SKOP.Get(), nullptr);
  const int frames = StepUntil([&] { return weapon->weaponTransform->GetParent() == player->holdingRightHand.Get(); });
  // A quarter second does not fall on a 0.02 s frame. The tolerance of just over one frame accepts
  // 12 frames (0.24 s) or 13 (0.26 s) and nothing else.
  EXPECT_NEAR(frames * 0.02f, 0.25f, 0.021f);
  const engine::Vector3 p = weapon->weaponTransform->GetLocalPosition();
  EXPECT_NEAR(p.x, 0.01f, 1e-6f);

  kind->UnholdWeapon(*weapon, Buttons(*hud), true, -1.0f);
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr);
  EXPECT_EQ(hud->attack_btn->skill_SKOP.Get(), nullptr);
  // Putting away has no delay: the model is back on the body without a frame in between.
  EXPECT_EQ(weapon->weaponTransform->GetParent(), player->holdingRoot.Get());
}

TEST_F(WeaponKindTest, APutAwayBeforeTheDelayedHoldHasFiredKeepsTheModelOnTheBody) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  for (bool cutlassKind : {true, false}) {
    // The casts give both branches of the conditional one common type, which the two unrelated
    // pointer types lack.
    WeaponBase* kind = cutlassKind ? static_cast<WeaponBase*>(MakeKind<game::SwordCutlass_SO>())
                                   : static_cast<WeaponBase*>(MakeKind<game::SwordSaber_SO>());
    auto* weapon = MakeWeapon(*player, *kind, true, hud);
    kind->EquipWeapon(*weapon);
    // Read from the weapon instead of being written out, so the loop need not know where each kind
    // is worn.
    engine::Transform* rest = weapon->weaponTransform->GetParent();
    kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
    // No frame runs between hold and unhold, so the delayed placement is still pending when the
    // weapon is put away.
    kind->UnholdWeapon(*weapon, Buttons(*hud), true, -1.0f);
    // Twice the cutlass's quarter-second delay. A placement that had not been dropped would have
    // fired by now and pulled the model into the hand.
    Simulate(0.5f);
    EXPECT_EQ(weapon->weaponTransform->GetParent(), rest) << (cutlassKind ? "cutlass" : "saber");
    EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr);

    // Taken again: only the latest hold places it.
    kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
    Simulate(0.5f);
    EXPECT_EQ(weapon->weaponTransform->GetParent(), player->holdingRightHand.Get());
    // Leaves the fighter with empty hands and buttons for the next kind in the loop.
    kind->UnholdWeapon(*weapon, Buttons(*hud), true, -1.0f);
  }
}

TEST_F(WeaponKindTest, TheKatanasMoveEveryBladeAtOnce) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* kind = MakeKind<game::SwordTripleKatana_SO>();
  auto* weapon = MakeWeapon(*player, *kind, true, hud);
  kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
  // No frame is stepped after the hold, so unlike the cutlass all three blades must be in place
  // when the call returns.
  EXPECT_EQ(weapon->weaponTransform->GetParent(), player->holdingRightHand.Get());
  EXPECT_EQ(weapon->SubWeaponTransform->GetParent(), player->holdingLeftHand.Get());
  EXPECT_EQ(weapon->SubWeaponTransform_2->GetParent(), player->holdingHead.Get());
  const engine::Vector3 e = weapon->SubWeaponTransform_2->GetLocalEulerAngles();
  // The angle may come back as 90 or as -270 for the same pose. Adding 360 before the remainder
  // maps both to 90.
  EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 90.0f, 0.01f);
  kind->UnholdWeapon(*weapon, Buttons(*hud), true, -1.0f);
  // The blades part again when put away: the main one goes to the root and the other two to the
  // chest.
  EXPECT_EQ(weapon->weaponTransform->GetParent(), player->holdingRoot.Get());
  EXPECT_EQ(weapon->SubWeaponTransform->GetParent(), player->holdingChest.Get());
  EXPECT_EQ(weapon->SubWeaponTransform_2->GetParent(), player->holdingChest.Get());
}

TEST_F(WeaponKindTest, GoingFromTheBombFruitToASwordLeavesTheUltimateEmpty) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* bombKind = MakeKind<game::FruitBomb_SO>();
  auto* swordKind = MakeKind<game::SwordCutlass_SO>();
  auto* bomb = MakeWeapon(*player, *bombKind, true, hud);
  // Both weapons exist before either is held and share one HUD, so whatever the bomb leaves on a
  // button would show up under the sword.
  auto* sword = MakeWeapon(*player, *swordKind, true, hud);
  // True before any hold or equip call: making the weapon is enough to place a fruit.
  EXPECT_EQ(bomb->weaponTransform->GetParent(), player->holdingLeftHand.Get()) << "a fruit sits in the left hand";
  // Index 3 is the ultimate. Without this check the comparison below could pass with null on both
  // sides.
  ASSERT_TRUE(bomb->Weapon_Skill_SKOP_List[3]);
  bombKind->HoldWeapon(*bomb, bomb->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
  EXPECT_EQ(hud->ultimate_skill_btn->skill_SKOP.Get(), bomb->Weapon_Skill_SKOP_List[3].Get());
  bombKind->UnholdWeapon(*bomb, Buttons(*hud), true, -1.0f);
  swordKind->HoldWeapon(*sword, sword->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
  EXPECT_EQ(hud->ultimate_skill_btn->skill_SKOP.Get(), nullptr);
  // The definition must go along with the skill object, or the button would keep describing a
  // skill it can no longer use.
  EXPECT_EQ(hud->ultimate_skill_btn->skill_base.Get(), nullptr);
  EXPECT_EQ(hud->attack_btn->skill_SKOP.Get(), sword->Weapon_Skill_SKOP_List[0].Get());
}

TEST_F(WeaponKindTest, HoldingInWaterRaisesTheWeaponChangeFlagForOneFrame) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* animator = player->GetGameObject().AddComponent<engine::Animator>();
  player->animator = animator;
  // A local object that the animator only points to, so it has to be detached before the test
  // returns.
  engine::AnimatorController controller;
  std::vector<engine::AnimatorControllerParameter> parameters(3);
  parameters[0].name = "InWater";
  parameters[1].name = "isChangeWeaponInWater";
  // Only the first two are switches. Speed keeps the default type and is used as a float below.
  for (int i = 0; i < 2; ++i) parameters[i].type = engine::AnimatorControllerParameterType::Bool;
  parameters[2].name = "Speed";
  // These definitions are written by hand, so their name hashes are filled in here with the
  // animator's own hash function.
  for (auto& p : parameters) p.nameHash = engine::Animator::StringToHash(p.name);
  std::vector<engine::AnimatorLayerDefinition> layers(1);
  layers[0].name = "Base";
  layers[0].states.resize(1);
  layers[0].states[0].name = "idle";
  layers[0].states[0].nameHash = engine::Animator::StringToHash("idle");
  std::string error;
  ASSERT_TRUE(controller.Build(parameters, layers, "water-test", error)) << error;
  animator->SetRuntimeAnimatorController(&controller);
  // Set ahead of the hold to a value other than zero, so that a reset during the switch would be
  // noticed.
  animator->SetFloat("Speed", 5.0f);
  auto* kind = MakeKind<game::HandCombat_SO>();
  auto* weapon = MakeWeapon(*player, *kind, true, hud);
  // The hold must find the fighter already in water, since both flags are checked right after it
  // without a frame between.
  player->InWater = true;
  kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
  EXPECT_TRUE(player->animator->GetBool("InWater"));
  EXPECT_TRUE(player->animator->GetBool("isChangeWeaponInWater"));
  EXPECT_FLOAT_EQ(player->animator->GetFloat("Speed"), 5.0f) << "the speed survives the switch";
  Step();
  EXPECT_FALSE(player->animator->GetBool("isChangeWeaponInWater"));
  // Cleared before the unhold, which then carries the new value over to the animator.
  player->InWater = false;
  kind->UnholdWeapon(*weapon, Buttons(*hud), true, -1.0f);
  EXPECT_FALSE(player->animator->GetBool("InWater"));
  player->animator = nullptr;
  // The controller goes out of scope at the end of the test, so the animator must not keep
  // pointing to it.
  animator->SetRuntimeAnimatorController(nullptr);
}

TEST_F(WeaponKindTest, EveryWeaponContentFileLoadsWithItsKindAndSkills) {
  const struct {
    const char* id;
    WeaponBase::WeaponType type;
    // The slot goes by type throughout the table: 0 for the hand, 1 for swords, 2 for fruits. The
    // mace and the trident count as swords.
    int slot;
    bool ultimate;
    const char* controller;
  } expected[] = {
      {"fighting_0001", WeaponBase::WeaponType::Hand, 0, false, "CC_Hand"},
      {"sword_0001", WeaponBase::WeaponType::Sword, 1, false, "CC_OneHandSword"},
      {"sword_0002", WeaponBase::WeaponType::Sword, 1, false, "CC_OneHandMace"},
      {"sword_0003", WeaponBase::WeaponType::Sword, 1, false, "CC_TwoHandSword"},
      {"sword_0004", WeaponBase::WeaponType::Sword, 1, false, "CC_OneHandSword"},
      {"sword_0005", WeaponBase::WeaponType::Sword, 1, false, "CC_TwoHandSword"},
      {"sword_0006", WeaponBase::WeaponType::Sword, 1, false, "CC_OneHandSword"},
      {"sword_0007", WeaponBase::WeaponType::Sword, 1, false, "CC_Trident"},
      {"fruit_0001", WeaponBase::WeaponType::Fruit, 2, true, "CC_NormalHuman"},
      {"fruit_0002", WeaponBase::WeaponType::Fruit, 2, false, "CC_NormalHuman"},
      {"fruit_0003", WeaponBase::WeaponType::Fruit, 2, false, "CC_NormalHuman"},
      {"fruit_0004", WeaponBase::WeaponType::Fruit, 2, false, "CC_NormalHuman"},
      {"fruit_0005", WeaponBase::WeaponType::Fruit, 2, true, "CC_NormalHuman"},
  };
  // The folder holds exactly these.
  const std::filesystem::path folder = std::filesystem::path(GAME_CONTENT_DIR) / "assets" / "weapons";
  size_t files = 0;
  // The comparison adds 1 for a .json file and 0 for anything else, so other files in the folder
  // do not count.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.path().extension() == ".json";
  // A weapon file added without a row in the table fails here, instead of going unchecked.
  EXPECT_EQ(files, std::size(expected));

  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  for (const auto& e : expected) {
    // Made anew for each entry, so a warning is reported against the file that caused it.
    engine::LogCapture log;
    // Found through the common base class, so one loop serves all kinds; KindType then confirms
    // which sort it is.
    auto* kind = engine::AssetDatabase::Current().Find<PlayerWeaponKind>(std::string("weapons/") + e.id);
    ASSERT_NE(kind, nullptr) << e.id;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << e.id;
    EXPECT_EQ(kind->KindType(), e.type) << e.id;
    EXPECT_TRUE(kind->_normalAttack && kind->_skillFirst && kind->_skillSecond) << e.id;
    EXPECT_EQ(static_cast<bool>(kind->_ultimate), e.ultimate) << e.id;
    ASSERT_TRUE(kind->_unique_animatorController) << e.id;
    EXPECT_EQ(kind->_unique_animatorController->GetName(), e.controller) << e.id;
    auto* weapon = MakeWeapon(*player, *kind, true, hud);
    EXPECT_EQ(kind->WeaponSlotIndex, e.slot) << e.id;
    // Index 3 is looked at only where an ultimate is expected. Each skill named in the content
    // must also have become an object on the weapon.
    for (int i = 0; i < (e.ultimate ? 4 : 3); ++i) EXPECT_TRUE(weapon->Weapon_Skill_SKOP_List[i]) << e.id << " " << i;
  }
}

}  // namespace
