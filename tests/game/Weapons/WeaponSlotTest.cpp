// The three HUD weapon slots: equipping, refusals and the tap state machine.

#include "game/Weapons/WeaponTestFixture.h"

#include "DataSaving/PlayerData.h"
#include "HUD/WeaponSlotStartEquip.h"
#include "HUD/WeaponSlotUI.h"
#include "HUD/WeaponSlotUIManager.h"
#include "Weapons/FruitChop_SO.h"
#include "Weapons/HandCombat_SO.h"
#include "Weapons/SwordCutlass_SO.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "Weapons/SwordSaber_SO.h"

#include <gtest/gtest.h>

namespace {

using game::WeaponSlotUI;

// Gives each test a player, three HUD slots under one manager and one weapon per slot. The weapons
// exist after SetUp but are not equipped, so a test does its own equipping. The pointers do not
// own what they point to.
class WeaponSlotTest : public weapontest::WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    player = MakeFighter("player", true);
    // Comes before the slots because MakeHud also creates the mastery display and the skill
    // buttons that they are wired to.
    hud = MakeHud(*player);
    manager = Make("slots")->AddComponent<game::WeaponSlotUIManager>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* go = Make("slot-" + std::to_string(i));
      auto* slot = go->AddComponent<WeaponSlotUI>();
      // The number is also the weapon type slot that this UI slot accepts: 0 for hands, 1 for
      // swords and 2 for fruits.
      slot->slot_number = i;
      slot->weaponSlotUIManager = manager;
      slot->playerCharacter = player;
      slot->ui_weapon_mastery = display;
      // All three slots drive the same four buttons, so selecting a slot replaces the skills shown
      // there and deselecting has to clear them.
      slot->normalAttack = hud->attack_btn;
      slot->skillFirst = hud->first_skill_btn;
      slot->skillSecond = hud->second_skill_btn;
      slot->skillUltimate = hud->ultimate_skill_btn;
      slot->childHud_button = Make("slot-button-" + std::to_string(i), go);
      slot->image_selected = Make("slot-selected-" + std::to_string(i), go);
      slots[i] = slot;
    }
    manager->slotFirst = slots[0];
    manager->slotSecond = slots[1];
    manager->slotThird = slots[2];
    // Gives the slots their first frame with the references set and no weapon in them. The first
    // test then finds the button hidden without a further call.
    Step();
    hands = MakeWeapon(*player, *MakeKind<game::HandCombat_SO>(), true, hud);
    sword = MakeWeapon(*player, *MakeKind<game::SwordCutlass_SO>(), true, hud);
    fruit = MakeWeapon(*player, *MakeKind<game::FruitChop_SO>(), true, hud);
  }

  WeaponSlotUI* Selected() const { return manager->selectedSlotNow.Get(); }

  skilltest::Fighter* player = nullptr;
  game::PlayerSkillButtonManager* hud = nullptr;
  game::WeaponSlotUIManager* manager = nullptr;
  WeaponSlotUI* slots[3] = {};
  game::WeaponObjectPart *hands = nullptr, *sword = nullptr, *fruit = nullptr;
};

TEST_F(WeaponSlotTest, AnEmptySlotHidesItsButtonAndAWeaponGoesOnlyToItsOwnSlot) {
  EXPECT_FALSE(slots[1]->childHud_button->ActiveSelf());
  // Tried while the slot is still empty, so the refusal rests on the type alone. The button must
  // stay hidden afterwards.
  EXPECT_FALSE(slots[1]->CanEquipWeapon(fruit)) << "a fruit never goes to the sword slot";
  EXPECT_FALSE(slots[1]->childHud_button->ActiveSelf());
  ASSERT_TRUE(slots[1]->CanEquipWeapon(sword));
  EXPECT_TRUE(slots[1]->childHud_button->ActiveSelf());
  // Tried again with the slot filled: the type has to be checked before the current weapon is
  // removed, or a refusal would lose the sword.
  EXPECT_FALSE(slots[1]->CanEquipWeapon(fruit));
  EXPECT_EQ(slots[1]->weapon.Get(), sword) << "the refusal keeps the sword";
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr) << "equipping does not take in hand";
  // The cutlass rests on the root point. Being shown there and being held are separate states, and
  // equipping brings about just the first.
  EXPECT_EQ(sword->weaponTransform->GetParent(), player->holdingRoot.Get()) << "shown at rest";
  EXPECT_FALSE(slots[1]->CanEquipWeapon(nullptr));
  EXPECT_FALSE(slots[2]->UnequipWeapon()) << "nothing to unequip";
}

TEST_F(WeaponSlotTest, TapsSelectSwitchInOneTapAndDeselect) {
  // All three slots are filled first, because a tap on an empty slot is ignored and could not show
  // a switch.
  ASSERT_TRUE(slots[0]->CanEquipWeapon(hands));
  ASSERT_TRUE(slots[1]->CanEquipWeapon(sword));
  ASSERT_TRUE(slots[2]->CanEquipWeapon(fruit));

  slots[1]->WeaponUIClick();
  EXPECT_EQ(Selected(), slots[1]);
  EXPECT_EQ(player->Entity_weaponHolding.Get(), sword);
  EXPECT_TRUE(slots[1]->image_selected->ActiveSelf());
  // The attack button must refer to the weapon's own skill object at index 0, not to an equal one,
  // so the two pointers are compared.
  EXPECT_EQ(hud->attack_btn->skill_SKOP.Get(), sword->Weapon_Skill_SKOP_List[0].Get());
  EXPECT_EQ(display->level, 1);

  // No frame runs between this tap and the checks, so putting the sword away and taking the fruit
  // must both happen inside the one call.
  slots[2]->WeaponUIClick();
  EXPECT_EQ(Selected(), slots[2]) << "one tap switches";
  EXPECT_EQ(player->Entity_weaponHolding.Get(), fruit);
  EXPECT_FALSE(slots[1]->image_selected->ActiveSelf());
  EXPECT_EQ(hud->attack_btn->skill_SKOP.Get(), fruit->Weapon_Skill_SKOP_List[0].Get());

  slots[2]->WeaponUIClick();
  EXPECT_EQ(Selected(), nullptr) << "tapping the selected slot puts its weapon away";
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr);
  // The button has to let go of the skill as well, or the attack button would still refer to a
  // weapon that is no longer held.
  EXPECT_EQ(hud->attack_btn->skill_SKOP.Get(), nullptr);
}

TEST_F(WeaponSlotTest, TapsAreRefusedWhileLockedOrWhenHoldingAndSelectionDisagree) {
  ASSERT_TRUE(slots[1]->CanEquipWeapon(sword));
  ASSERT_TRUE(slots[0]->CanEquipWeapon(hands));
  // Each row sets exactly one obstacle, so a refusal can be traced to it. The first flag belongs
  // to the tapped slot, the second to the manager shared by all slots.
  const struct {
    const char* name;
    bool switching, delaying, heldWithoutSelection;
  } cases[] = {{"switching", true, false, false},
               {"tap lock", false, true, false},
               {"held without a selected slot", false, false, true}};
  for (const auto& c : cases) {
    slots[1]->isDoingSwitch = c.switching;
    manager->isDelaying = c.delaying;
    // Written straight to the player, past the slots, to create a held weapon that no selected
    // slot accounts for. The tap must leave that weapon in hand.
    if (c.heldWithoutSelection) player->Entity_weaponHolding = hands;
    slots[1]->WeaponUIClick();
    EXPECT_EQ(Selected(), nullptr) << c.name;
    EXPECT_EQ(player->Entity_weaponHolding.Get(), c.heldWithoutSelection ? hands : nullptr) << c.name;
    // Undone after each row; otherwise the next row would be refused for the wrong reason.
    slots[1]->isDoingSwitch = false;
    manager->isDelaying = false;
    player->Entity_weaponHolding = nullptr;
  }
  slots[2]->WeaponUIClick();
  EXPECT_EQ(Selected(), nullptr) << "an empty slot ignores taps";
  // A selection without a held weapon is not resolved by a tap either.
  manager->selectedSlotNow = slots[0];
  // Slot 0 is marked as selected while the hand is empty. The tap on slot 1 must neither take the
  // sword nor complete the switch.
  slots[1]->WeaponUIClick();
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr);
}

TEST_F(WeaponSlotTest, ReplacingTheHeldSwordPutsItAwayAndShowsTheNewOneAtRest) {
  ASSERT_TRUE(slots[1]->CanEquipWeapon(sword));
  slots[1]->WeaponUIClick();
  // A second weapon for the sword slot. It rests on the chest while the cutlass rests on the root,
  // so the parent tells which resting place was used.
  auto* saber = MakeWeapon(*player, *MakeKind<game::SwordSaber_SO>(), true, hud);
  // Equipping over a held weapon must release it first: the hand, the selection and the skill
  // buttons are all cleared, and the new weapon is not taken up in its place.
  ASSERT_TRUE(slots[1]->CanEquipWeapon(saber));
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(sword->weaponModel->ActiveSelf()) << "the old sword is hidden";
  EXPECT_TRUE(saber->weaponModel->ActiveSelf());
  EXPECT_EQ(saber->weaponTransform->GetParent(), player->holdingChest.Get()) << "at rest, not in hand";
  EXPECT_EQ(hud->attack_btn->skill_SKOP.Get(), nullptr);
  // Runs on for half a second so that anything left pending by the earlier tap would show. The old
  // sword must still hang on its resting point.
  Simulate(0.5f);
  EXPECT_EQ(sword->weaponTransform->GetParent(), player->holdingRoot.Get()) << "no late hold of the old sword";
}

TEST_F(WeaponSlotTest, AFruitEquippedInWaterStartsWaterDamageAndUnequippingStopsIt) {
  // Set before equipping, so the damage must be started by the equipping itself and not by a later
  // step into the water.
  player->InWater = true;
  ASSERT_TRUE(slots[2]->CanEquipWeapon(fruit));
  EXPECT_TRUE(player->IsFruitEater);
  EXPECT_TRUE(player->IsWaterDamageRunning());
  ASSERT_TRUE(slots[2]->UnequipWeapon());
  EXPECT_FALSE(player->IsFruitEater);
  // The player is still in the water here, so the damage stopped because the fruit was removed.
  EXPECT_FALSE(player->IsWaterDamageRunning());
  EXPECT_FALSE(slots[2]->childHud_button->ActiveSelf());
  EXPECT_EQ(slots[2]->weapon.Get(), nullptr);
}

// At the start of the game scene the saved inventory's equipped weapons go
// into their slots from the weapon bag, at rest: nothing is taken in hand.
TEST_F(WeaponSlotTest, TheSavedInventoryPutsItsEquippedWeaponsIntoTheirSlotsAtRest) {
  // Shares slot 1 with the cutlass, which lets a record own two swords and flag just one of them.
  game::WeaponObjectPart* saber = MakeWeapon(*player, *MakeKind<game::SwordSaber_SO>(), true, hud);
  auto* bag = Make("weapon bag")->AddComponent<game::DontDestroyPlayerWeaponBag>();
  bag->PlayerWeaponDict = {
      {"fighting_0001", hands}, {"sword_0001", sword}, {"sword_0004", saber}, {"fruit_0002", fruit}};
  auto* equip = Make("start equip")->AddComponent<game::WeaponSlotStartEquip>();
  equip->weaponSlotUIManager = manager;
  equip->playerWeaponBag = bag;

  // In the second row the cutlass is skipped for its false flag and the ring because the bag lacks
  // it. The saber then takes slot 1, and the returned ids are the fruit followed by the others in
  // saved order. In the third row the second id has no flag and counts as not equipped.
  const struct {
    const char* name;
    game::InventoryData record;
    std::vector<std::string> equipped;
    game::WeaponObjectPart* inSlot[3];
  } cases[] = {
      {"a first run: bare hands",
       {true, "", {"fighting_0001"}, {true}, {}, {}},
       {"fighting_0001"},
       {hands, nullptr, nullptr}},
      {"only the flagged ones; the eaten fruit first; an accessory is not the bag's",
       {false,
        "fruit_0002",
        {"sword_0001", "ring_0001", "fighting_0001", "sword_0004"},
        {false, true, true, true},
        {},
        {}},
       {"fruit_0002", "fighting_0001", "sword_0004"},
       {hands, saber, fruit}},
      {"flags shorter than the ids pair only what they share",
       {false, "", {"fighting_0001", "sword_0001"}, {true}, {}, {}},
       {"fighting_0001"},
       {hands, nullptr, nullptr}},
      {"an id the bag does not hold", {false, "", {"sword_0099"}, {true}, {}, {}}, {}, {nullptr, nullptr, nullptr}},
  };
  for (const auto& c : cases) {
    // Clears what the previous row equipped. For a slot that is already empty the call returns
    // false, which does not matter here.
    for (WeaponSlotUI* slot : slots) slot->UnequipWeapon();
    // The returned list is compared in order, so it checks the sequence of equipping as well as
    // the choice.
    EXPECT_EQ(equip->EquipSaved(c.record), c.equipped) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i]->weapon.Get(), c.inSlot[i]) << c.name << ", slot " << i;
    EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr) << c.name;
    EXPECT_EQ(Selected(), nullptr) << c.name;
  }
  // Then a tap takes the slot's weapon in hand.
  slots[0]->WeaponUIClick();
  EXPECT_EQ(player->Entity_weaponHolding.Get(), nullptr) << "the last record left slot 0 empty";
  // The slot is filled again from a record, and the same tap that was just ignored now takes the
  // hands up.
  equip->EquipSaved({true, "", {"fighting_0001"}, {true}, {}, {}});
  slots[0]->WeaponUIClick();
  EXPECT_EQ(player->Entity_weaponHolding.Get(), hands);
}

}  // namespace
