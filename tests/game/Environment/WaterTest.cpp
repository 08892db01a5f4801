// The water volume: who swims, who is hurt, and who gets out again.

#include "game/Boat/BoatFixture.h"

#include "Inventory/ItemUIElement.h"
#include "Items/ItemBase_SO.h"

#include <memory>

namespace {

// An enemy-like character: not the player, walking by its own move behaviour.
class Walker final : public game::EntityBase {
 public:
  bool IsDeathObject() const override { return false; }
  void EntityStart() override {}
};

// Characters start on land and are teleported into and out of a pool, and the tests read what the
// water changed: the InWater flags, gravity, the running damage and the water's own list. Whether
// the player has eaten a fruit is decided by the item in the fruit slot.
class WaterTest : public locotest::LocomotionFixture {
 protected:
  void SetUp() override {
    LocomotionFixture::SetUp();
    MakeGround(0.0f, -50.0f, 60.0f);  // land west of x = -20
    pool = Make("pool");
    // With the box's size of 20 by 3 by 20 the water spans x 0 to 20, y -3 to 0 and z -10 to 10,
    // which leaves a gap of 20 to the land.
    pool->GetTransform().SetPosition({10.0f, -1.5f, 0.0f});
    auto* box = pool->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({20.0f, 3.0f, 20.0f});
    water = pool->AddComponent<game::WaterController>();
    slotObject = Make("fruit slot");
    fruitSlot = slotObject->AddComponent<game::ItemUIElement>();
    water->fruit_slot = fruitSlot;
  }

  // At x -25 the player starts on land, outside the water, so each test makes the entry itself.
  void MakeSwimmer() { MakeCharacter({-25.0f, 0.0f, 0.0f}); }
  void MakeEnemy() {
    engine::GameObject* go = Make("enemy");
    // The enemy is wired while inactive, so its behaviours do not wake with missing references.
    // The ten frames at the end let it settle on the ground.
    go->SetActive(false);
    go->GetTransform().SetPosition({-25.0f, 0.0f, 5.0f});
    enemyController = go->AddComponent<engine::CharacterController>();
    // Half of the height of 1.8 equals the centre's 0.9, so the capsule's foot lies at the
    // object's origin.
    enemyController->SetCenter({0.0f, 0.9f, 0.0f});
    enemyController->SetHeight(1.8f);
    enemyAnimator = go->AddComponent<engine::Animator>();
    enemyAnimator->SetRuntimeAnimatorController(controllerAsset.get());
    enemy = go->AddComponent<Walker>();
    enemy->Entity_Unique_ID = "enemy";
    enemy->characterController = enemyController;
    enemy->animator = enemyAnimator;
    auto* enemyManager = go->AddComponent<game::BasicBehaviour>();
    enemyManager->source_entity = enemy;
    enemyMove = go->AddComponent<game::MoveBehaviour>();
    enemyMove->source_entity = enemy;
    enemy->basicBehavior = enemyManager;
    enemy->moveBehaviour = enemyMove;
    go->SetActive(true);
    Frames(10);
  }
  // Jumps without crossing the space between, then runs three frames so that the trigger's enter
  // or exit is delivered before the caller checks.
  void Teleport(engine::Component& who, const engine::Vector3& at) {
    who.GetTransform().SetPosition(at);
    Frames(3);
  }
  // Needs MakeSwimmer first, as it dereferences the player.
  void Teleport(const engine::Vector3& at) { Teleport(*player, at); }

  engine::CharacterController* enemyController = nullptr;
  engine::Animator* enemyAnimator = nullptr;
  Walker* enemy = nullptr;
  game::MoveBehaviour* enemyMove = nullptr;

  engine::GameObject* pool = nullptr;
  game::WaterController* water = nullptr;
  engine::GameObject* slotObject = nullptr;
  game::ItemUIElement* fruitSlot = nullptr;
};

// The target lies inside the pool, 1 below its surface. Gravity goes from -20 to 0 on entry and
// must come back on exit, or the player would float on land.
TEST_F(WaterTest, APlayerWithoutAFruitSwimsUnhurtAndLeavingEndsTheSwim) {
  MakeSwimmer();
  Teleport({10.0f, -1.0f, 0.0f});
  EXPECT_TRUE(player->InWater);
  EXPECT_TRUE(animator->GetBool("InWater"));
  EXPECT_EQ(move->Gravity, 0.0f);
  EXPECT_FALSE(player->IsWaterDamageRunning());
  Teleport({-25.0f, 0.5f, 0.0f});
  EXPECT_FALSE(player->InWater);
  EXPECT_FALSE(animator->GetBool("InWater"));
  EXPECT_EQ(move->Gravity, -20.0f);
  EXPECT_TRUE(water->list_entities.empty());
}

TEST_F(WaterTest, AFruitEaterIsHurtInTheWaterUntilItLeaves) {
  auto fruit = std::make_unique<game::ItemBase_SO>();
  // The item's content does not matter here; a filled slot is enough to make the water hurt the
  // player.
  fruitSlot->Item_SO = fruit.get();
  MakeSwimmer();
  Teleport({10.0f, -1.0f, 0.0f});
  EXPECT_TRUE(player->IsWaterDamageRunning());
  Teleport({-25.0f, 0.5f, 0.0f});
  EXPECT_FALSE(player->IsWaterDamageRunning());
  // The slot outlives this local item, so it is emptied before the item is destroyed.
  fruitSlot->Item_SO = nullptr;
}

// No player is made, so the single list entry can only be the enemy's. The filled slot shows that
// the damage depends on who swims, not on the slot alone.
TEST_F(WaterTest, AnEnemyThatLeavesTheWaterGetsItsGravityAndWalkBackButIsNeverHurt) {
  auto fruit = std::make_unique<game::ItemBase_SO>();
  fruitSlot->Item_SO = fruit.get();  // the player's fruit hurts nobody else
  MakeEnemy();
  Teleport(*enemy, {10.0f, -1.0f, 0.0f});
  EXPECT_TRUE(enemy->InWater);
  EXPECT_TRUE(enemyAnimator->GetBool("InWater"));
  EXPECT_EQ(enemyMove->Gravity, 0.0f);
  EXPECT_FALSE(enemy->IsWaterDamageRunning());
  EXPECT_EQ(water->list_entities.size(), 1u);
  Teleport(*enemy, {-25.0f, 0.5f, 5.0f});
  EXPECT_FALSE(enemy->InWater);
  EXPECT_EQ(enemyMove->Gravity, -20.0f);
  EXPECT_FALSE(enemyAnimator->GetBool("InWater"));
  EXPECT_TRUE(water->list_entities.empty());
  // Back on land it falls and walks again.
  Frames(60);
  // Dropped from y 0.5, the enemy must come to rest between 0.03 and 0.13, just above the ground
  // at 0. Had gravity stayed at 0, it would still hang in the air.
  EXPECT_NEAR(enemy->GetTransform().GetPosition().y, 0.08f, 0.05f);
  fruitSlot->Item_SO = nullptr;
}

TEST_F(WaterTest, ComingBackInReplacesTheEntryOfThatCollider) {
  MakeEnemy();
  Teleport(*enemy, {10.0f, -1.0f, 0.0f});
  ASSERT_EQ(water->list_entities.size(), 1u);
  // The key identifies the collider, so the same key after leaving and coming back shows that it
  // is not made anew for each entry.
  const uint64_t id = water->list_entities.begin()->first;
  Teleport(*enemy, {-25.0f, 0.5f, 5.0f});
  Teleport(*enemy, {10.0f, -1.0f, 0.0f});
  ASSERT_EQ(water->list_entities.size(), 1u);
  EXPECT_EQ(water->list_entities.begin()->first, id);
  EXPECT_TRUE(enemy->InWater);
  // A second entry of the same collider keeps one entry, and one exit still ends the swim.
  water->OnTriggerEnter(*enemyController);
  EXPECT_EQ(water->list_entities.size(), 1u);
  // Disabling the collider inside the water must end the swim at once: no frame runs before the
  // checks.
  enemyController->SetEnabled(false);
  EXPECT_FALSE(enemy->InWater);
  EXPECT_TRUE(water->list_entities.empty());
}

using boattest::BoatFixture;

// The first half drives the real path through the sea, and the second calls the handler directly,
// so the refusal is shown to lie in the water's handler and not in the rider's controller staying
// out of contact.
TEST_F(BoatFixture, AMountedPlayerPassingThroughWaterGetsNoWaterState) {
  Board();
  ASSERT_TRUE(Mounted());
  // Sail the boat with its rider through the sea.
  PressThrottle();
  Frames(120);
  EXPECT_FALSE(player->InWater);
  EXPECT_TRUE(water->list_entities.empty());
  // The rider's entry is refused even if it came (a controller switched on aboard).
  water->OnTriggerEnter(*controller);
  EXPECT_FALSE(player->InWater);
  EXPECT_TRUE(water->list_entities.empty());
}

}  // namespace
