// Skill buttons: cooldown texts on binding, the mastery lock; the aim arrow.

#include "game/Weapons/WeaponTestFixture.h"

#include "Weapons/SwordCutlass_SO.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks what a HUD button shows for the skill bound to it. Binding goes through HoldWeapon and
// UnholdWeapon on the weapon kind, or straight through ChangeSkill where a test needs a definition
// of its own, and the checks then read the button's display objects and flags. The aim arrow has
// its own fixture further down.
class SkillButtonTest : public weapontest::WeaponFixture {};

TEST_F(SkillButtonTest, BindingShowsARunningCooldownAtOnceAndEmptyingHidesIt) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* kind = MakeKind<game::SwordCutlass_SO>();
  auto* weapon = MakeWeapon(*player, *kind, true, hud);
  game::DynamicSkill& first = *hud->first_skill_btn;
  // List index 1 belongs to the first skill button; 0 is the attack and 2 the second skill.
  game::SkillBaseObjectPart* skill = weapon->Weapon_Skill_SKOP_List[1].Get();
  ASSERT_NE(skill, nullptr);

  // The first hold is the comparison case: with no cooldown running, the text and cover stay
  // hidden while the stick is shown.
  kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
  EXPECT_FALSE(first.skill_cd_uiText->GetGameObject().ActiveSelf()) << "no cooldown: hidden";
  EXPECT_FALSE(first.cooldownCover->ActiveSelf());
  EXPECT_TRUE(first.childHud_joystick->GetGameObject().ActiveSelf());
  kind->UnholdWeapon(*weapon, Buttons(*hud), true, -1.0f);

  // Set on the skill while no button is bound to it, so the display can only come from the binding
  // itself and not from the skill being used.
  skill->cooldown_timer = 1.0f;
  kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
  EXPECT_TRUE(first.skill_cd_uiText->GetGameObject().ActiveSelf()) << "still cooling down: shown at once";
  EXPECT_TRUE(first.cooldownCover->ActiveSelf());
  EXPECT_TRUE(skill->is_can_display_cd);
  EXPECT_TRUE(skill->isSkillDisplaying);

  kind->UnholdWeapon(*weapon, Buttons(*hud), true, -1.0f);
  EXPECT_FALSE(first.skill_cd_uiText->GetGameObject().ActiveSelf());
  EXPECT_FALSE(first.cooldownCover->ActiveSelf());
  EXPECT_FALSE(first.childHud_joystick->GetGameObject().ActiveSelf());
  EXPECT_FALSE(skill->is_can_display_cd);
  // No frame is stepped after the timer is set, so it must still be exactly 1. Emptying the button
  // clears the display and leaves the remaining time alone.
  EXPECT_FLOAT_EQ(skill->cooldown_timer, 1.0f) << "the cooldown goes on in the skill";
}

TEST_F(SkillButtonTest, ASkillAboveTheWeaponsMasteryIsLockedUntilTheLevelUp) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* kind = MakeKind<game::SwordCutlass_SO>();
  auto* weapon = MakeWeapon(*player, *kind, true, hud);
  // One level below the unlock at 25 and with no experience, so a single level-up decides the
  // lock.
  weapon->RewriteWeaponMasteryLevelExp(24, 0);
  kind->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);

  // A definition unlocking at 25 bound to the second button.
  skilltest::JournalDef* locked = MakeDefinition("locked skill");
  locked->skill_level_unlock = 25;
  game::DynamicSkill& second = *hud->second_skill_btn;
  // Switched on beforehand, so that finding it off below shows that the lock hid it.
  second.skill_range_display->SetActive(true);
  // The lock is judged by the definition's unlock level; the skill object passed along is the
  // weapon's ordinary one from slot 2.
  second.ChangeSkill(locked, weapon->Weapon_Skill_SKOP_List[2].Get());
  EXPECT_TRUE(second.IsLocked());
  EXPECT_TRUE(second.lockedObject->ActiveSelf());
  EXPECT_TRUE(second.locked_black_img->ActiveSelf());
  EXPECT_TRUE(second.redround->ActiveSelf());
  EXPECT_EQ(second.level_require_txt->GetText(), "25");
  EXPECT_FALSE(second.button_function->IsEnabled()) << "its stick does not react";
  EXPECT_FALSE(second.skill_range_display->ActiveSelf());
  EXPECT_FALSE(hud->first_skill_btn->IsLocked()) << "the practice strike unlocks at 0";

  // Exactly the experience missing to the next level, taking 24 to 25. Reaching the unlock level
  // is enough; it need not be passed.
  weapon->AddExpMasteryWeapon(weapon->WeaponExpNextLevel());
  ASSERT_EQ(weapon->WeaponMasteryLevelCurrent(), 25);
  EXPECT_FALSE(second.IsLocked()) << "the level-up re-evaluates every button";
  EXPECT_FALSE(second.lockedObject->ActiveSelf());
  EXPECT_TRUE(second.button_function->IsEnabled());
}

TEST_F(SkillButtonTest, AButtonWithoutALockDisplayOrHeldWeaponIsLeftAsItIs) {
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  skilltest::JournalDef* locked = MakeDefinition("locked skill");
  locked->skill_level_unlock = 25;
  game::DynamicSkill& first = *hud->first_skill_btn;
  // Assigned directly instead of through ChangeSkill, so that UpdateLevelRequire is the only thing
  // under test. With no weapon there is no mastery to compare 25 with, and the button must stay
  // usable.
  first.skill_base = locked;
  first.UpdateLevelRequire();
  EXPECT_FALSE(first.IsLocked()) << "no weapon in hand";
  EXPECT_TRUE(first.button_function->IsEnabled());
}

class AimArrowTest : public weapontest::WeaponFixture {
 protected:
  // The frame lets the component start before a test turns it.
  game::SkillArrowDirection* Arrow() {
    engine::GameObject* go = Make("arrow");
    auto* arrow = go->AddComponent<game::SkillArrowDirection>();
    Step();
    return arrow;
  }
};

TEST_F(AimArrowTest, TheArrowLiesFlatWithItsYawAQuarterTurnBehindTheAim) {
  auto* arrow = Arrow();
  // The expected yaw is the aim's own yaw less 90. +Z has yaw 0 and gives -90, which is 270; +X
  // has 90 and gives 0. The last aim has length 3, to show that length does not matter.
  const struct {
    engine::Vector3 aim;
    float yaw;  // expected world yaw in 0..360
  } cases[] = {{{0, 0, 1}, 270.0f}, {{1, 0, 0}, 0.0f}, {{-1, 0, 0}, 180.0f}, {{0, 0, -3}, 90.0f}};
  for (const auto& c : cases) {
    arrow->ChangeRotation(c.aim);
    const engine::Quaternion want = engine::Quaternion::Euler(90.0f, c.yaw, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value. Comparing
    // Euler angles would not do, because at a pitch of 90 yaw and roll are no longer distinct.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(arrow->GetTransform().GetRotation(), want)), 1.0f, 1e-5f)
        << c.aim.x << "," << c.aim.z;
  }
  EXPECT_NEAR(arrow->dir.y, 90.0f, 1e-3f) << "the last aim (-Z, yaw 180) less a quarter turn";
  arrow->ChangeRotation({0, 0, 1});
  // dir keeps the plain difference, so it reads -90 here and not 270.
  EXPECT_NEAR(arrow->dir.y, -90.0f, 1e-3f) << "+Z gives (90, -90, 0)";
}

TEST_F(AimArrowTest, AnAimWithNoLengthKeepsTheArrowWhereItPoints) {
  auto* arrow = Arrow();
  arrow->ChangeRotation({1, 0, 0});
  const engine::Quaternion before = arrow->GetTransform().GetRotation();
  arrow->ChangeRotation({0, 0, 0});
  const engine::Quaternion after = arrow->GetTransform().GetRotation();
  EXPECT_NEAR(std::abs(engine::Quaternion::Dot(before, after)), 1.0f, 1e-5f);
  EXPECT_FALSE(std::isnan(after.x));
  // This resting pose is relative to the parent, so it is compared with the local rotation and not
  // the world one.
  arrow->ForwardRotation();
  const engine::Quaternion rest = engine::Quaternion::Euler(90, 0, 90);
  EXPECT_NEAR(std::abs(engine::Quaternion::Dot(arrow->GetTransform().GetLocalRotation(), rest)), 1.0f, 1e-5f);
}

TEST_F(AimArrowTest, AStickAimThatComesOutWithoutLengthFallsBackToTheUsersFacing) {
  // The camera looks straight down: the stick's camera-relative aim has no
  // length. The skill must not fire along a zero direction.
  auto* player = MakeFighter("player", true);
  auto* hud = MakeHud(*player);
  auto* kind = MakeKind<game::SwordCutlass_SO>();
  auto* weapon = MakeWeapon(*player, *kind, true, hud);
  // Turned to face +X, so that the fallback can be told from the unrotated forward +Z.
  player->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  engine::GameObject* camera = Make("camera");
  camera->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
  game::GlobalVariables::mainCameraTransform = &camera->GetTransform();
  game::SkillBaseObjectPart* skill = weapon->Weapon_Skill_SKOP_List[1].Get();
  ASSERT_NE(skill, nullptr);
  // The stick is pushed fully forward. The camera's forward has no horizontal part, so nothing is
  // left of the aim once it is laid flat.
  hud->first_skill_btn->childHud_joystick->input = {0.0f, 1.0f};
  skill->RotateArrow();
  // The global would otherwise still point at this test's camera when later tests run.
  game::GlobalVariables::mainCameraTransform = nullptr;
  const engine::Vector3 d = skill->arrow_skill_direction;
  EXPECT_NEAR(d.x, 1.0f, 1e-4f);
  EXPECT_NEAR(d.z, 0.0f, 1e-4f);
}

}  // namespace
