#pragma once
// Entities for tests: a player-like hero, an enemy, and counting stand-ins for
// the wallet, quest tracker, stat screen and damage numbers.

#include "support/WorldFixture.h"

#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "HUD/ParentDamageDisplayController.h"
#include "HUD/UI_StatScreen.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/HealthBar.h"
#include "Human/Player/PlayerCharacter.h"
#include "Human/Player/PlayerExpManager.h"
#include "Money/PlayerGoldManager.h"
#include "Quest/QuestTracker.h"

#include <string>
#include <vector>

namespace entitytest {

class Hero final : public game::EntityBase {
 public:
  int levelUps = 0;
  int statBuilds = 0;
  bool IsDeathObject() const override { return false; }
  // Marks the entity as a player, so tests get player rules without a full PlayerCharacter.
  void EntityStart() override { IsPlayer = true; }
  void EntityLevelUp() override {
    ++levelUps;
    // The base version still runs, so counting does not change what a level-up does.
    EntityBase::EntityLevelUp();
  }
  void PlayerLogStatBuildEvent() override { ++statBuilds; }
};

class Enemy final : public game::EnemyBase {};

class Wallet final : public game::PlayerGoldManager {
 public:
  std::vector<game::GoldChangeReason> reasons;
  void AddPlayerGold(int gold, game::GoldChangeReason reason) override {
    reasons.push_back(reason);
    // Passes the gold on after noting the reason, so current_gold changes as in the game.
    PlayerGoldManager::AddPlayerGold(gold, reason);
  }
};

class Quests final : public game::QuestTracker {
 public:
  std::vector<std::string> kills;
  // Only records the name; the tracker's own handling of a kill does not run.
  void EntityKill(const std::string& name) override { kills.push_back(name); }
};

class StatScreen final : public game::UI_StatScreen {
 public:
  int drawn = 0, shown = 0;
  void DrawAvailablePoints() override { ++drawn; }
  void ShowAllAddButton() override { ++shown; }
};

class DamageNumbers final : public game::ParentDamageDisplayController {
 public:
  std::vector<int> shown;
  // Keeps the numbers in the order they were shown, with their sign.
  void DisplayDamage(int damage) override { shown.push_back(damage); }
};

class EntityFixture : public enginetest::WorldFixture {
 public:
  // A non-player with the given maximum, as applied by enemy stats.
  static void SetStats(game::EntityBase& e, int maxHP) {
    // Runs the first-frame setup now, so its defaults cannot overwrite the values set below.
    e.EntityFirstFrame();
    e.entityCurrentMaxHP = maxHP;
    e._currentHP = maxHP;
    e.RedrawHP();
  }

 protected:
  template <class T>
  T* MakeEntity(const std::string& id, bool start = true) {
    engine::GameObject* go = Make(id);
    T* e = go->AddComponent<T>();
    e->Entity_Unique_ID = id;
    // Name and id differ on purpose: for "enemy" the name is "enemy_name", so a test can tell
    // which of the two was passed on.
    e->Entity_Name = id + "_name";
    // Pass false to add components before the entity's first frame; the caller then has to step
    // the world itself.
    if (start) Step();
    return e;
  }

  // The player with its wallet, quest tracker, experience manager and lock.
  game::PlayerCharacter* MakePlayer() {
    engine::GameObject* go = Make("player");
    player = go->AddComponent<game::PlayerCharacter>();
    player->Entity_Unique_ID = "player";
    wallet = go->AddComponent<Wallet>();
    quests = go->AddComponent<Quests>();
    quests->player_gold_bag = wallet;
    expManager = go->AddComponent<game::PlayerExpManager>();
    expManager->player = player;
    lock = go->AddComponent<game::SelectAndLockTarget>();
    player->questTracker = quests;
    player->playerExpManager = expManager;
    player->virtual_cameras = lock;
    // Stepped only after everything is linked, so the player's first frame already finds its
    // tracker, experience manager and lock.
    Step();
    return player;
  }

  static constexpr engine::Vector3 kZero{0, 0, 0};
  // Null until MakePlayer runs, and replaced each time it runs again. The fixture does not delete
  // them.
  game::PlayerCharacter* player = nullptr;
  Wallet* wallet = nullptr;
  Quests* quests = nullptr;
  game::PlayerExpManager* expManager = nullptr;
  game::SelectAndLockTarget* lock = nullptr;
};

}  // namespace entitytest
