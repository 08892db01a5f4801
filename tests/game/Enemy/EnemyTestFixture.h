/*
 * Assembles enemies, spawners and sounds in code, so that tests need no scene. MakeEnemy returns a
 * running enemy, MakeSpawner links such enemies to a spawner in both directions, and MakeSounds
 * then hangs the death clips on that spawner, so they are called in that order. These three
 * builders end with a Step, which means their objects have lived through a frame when the test
 * gets them. After a kill, Started tells which clips the audio output began to play.
 */
#pragma once
// Island enemies built the way their prefabs are (head anchor, health bar,
// weapon, model as children 0..3; weapon pool; a tree with "Wander"), the
// player with its wallet and quest tracker, and a sound pool whose voices
// the headless audio output records.

#include "game/Human/EntityTestFixture.h"
#include "support/GameContent.h"

#include "Camera/FixedHeadPos.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/Enemy/enemy_jungle_0001.h"
#include "Human/HealthBar.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Sound/EnemySoundController.h"
#include "Sound/SoundPool.h"
#include "Weapons/WeaponObjectPart.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace enemytest {

class EnemyFixture : public entitytest::EntityFixture {
 protected:
  // Runs once per suite, not per test; MakeEnemy later looks its weapons up by id in the current
  // asset database.
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
  void SetUp() override {
    EntityFixture::SetUp();
    Make("clock")->AddComponent<game::UpdateTimedeltatime>();
  }

  // Parsed on the first call and shared by the enemies made afterwards. A parse failure is
  // reported on that first call only; later calls return the same null asset.
  static std::shared_ptr<const engine::BehaviorTreeAsset> WanderTree() {
    static const auto asset = [] {
      auto r = engine::BehaviorTreeAsset::LoadFromJson(
          R"({"variables": [{"name": "Wander", "type": "Bool", "value": false},
                            {"name": "Search Distance", "type": "Float", "value": 12}],
              "root": {"type": "Repeater", "fields": {"repeatForever": true}, "child": {"type": "Sequence"}}})",
          "wander.json");
      EXPECT_TRUE(r.Ok()) << r.Error();
      return r.Ok() ? *r : nullptr;
    }();
    return asset;
  }

  // An enemy of kind T with the children its start relies on, the weapon
  // `weaponAsset` in its pool (none for an empty id) and the wander tree.
  template <class T = game::enemy_jungle_0001>
  T* MakeEnemy(const std::string& id, const std::string& weaponAsset = "weapons/enemies/enemy_hand_0001",
               engine::GameObject* parent = nullptr) {
    engine::GameObject* go = Make(id, parent);
    // Components and children are added while the object is inactive, so activation finds the
    // pool, tree, agent and weapon already linked.
    go->SetActive(false);
    T* enemy = go->AddComponent<T>();
    enemy->Entity_Unique_ID = id;
    enemy->Entity_Name = id + "_name";
    auto* pool = go->AddComponent<game::EnemySkillPool>();
    pool->enemy = enemy;
    auto* tree = go->AddComponent<engine::BehaviorTree>();
    tree->SetAsset(WanderTree());
    go->AddComponent<engine::NavMeshAgent>();
    // Child order matters: head, bar, weapon and model are created in this sequence to become
    // children 0 to 3. The level text hangs under the bar and so takes no index here.
    Make(id + "-head", go)->AddComponent<game::FixedHeadPos>();
    engine::GameObject* bar = Make(id + "-bar", go);
    auto* health = bar->AddComponent<game::HealthBar>();
    health->level_text = Make(id + "-level", bar)->AddComponent<engine::Text>();
    // Created even when no weapon is wanted, because leaving it out would move the model from
    // index 3 to 2.
    engine::GameObject* weaponObject = Make(id + "-weapon", go);
    if (!weaponAsset.empty()) {
      auto* weapon = weaponObject->AddComponent<game::WeaponObjectPart>();
      weapon->weaponBase = engine::AssetDatabase::Current().Find<game::WeaponBase>(weaponAsset);
      // An unknown id is reported with its name, and building carries on with an empty weaponBase.
      EXPECT_TRUE(weapon->weaponBase) << weaponAsset;
      weapon->entity = enemy;
      pool->enemy_weapon = weapon;
    }
    Make(id + "-model", go);
    go->SetActive(true);
    Step();
    return enemy;
  }

  // Points keep the order given, so spawn_pos[i] belongs to enemies[i] only if the caller passes
  // both lists in matching order and length; the sizes are not compared here.
  game::EnemySpawner* MakeSpawner(const std::vector<game::EnemyBase*>& enemies,
                                  const std::vector<engine::Vector3>& points) {
    engine::GameObject* go = Make("spawner");
    go->SetActive(false);
    auto* spawner = go->AddComponent<game::EnemySpawner>();
    for (game::EnemyBase* e : enemies) {
      spawner->enemies.push_back(e);
      // An enemy from MakeEnemy has already run its first frame by now, without a spawner.
      e->enemySpawner = spawner;
    }
    for (size_t i = 0; i < points.size(); ++i) {
      engine::GameObject* point = Make("spawn-" + std::to_string(i), go);
      point->GetTransform().SetPosition(points[i]);
      spawner->spawn_pos.push_back(&point->GetTransform());
    }
    go->SetActive(true);
    Step();
    return spawner;
  }

  // Kills `enemy` by the player's hand.
  void KillByPlayer(game::EntityBase& enemy) {
    // The change is one point more than full health: a maximum of 100 gives -101. The player is
    // passed along as the one who dealt it.
    enemy.ChangeCurrentHP(player, -enemy.MaxHP() - 1, false, game::DamageSide::Left, kZero, 10.0f);
  }

  // --- Sound: a pool of copies of a held source, clips made in code --------
  engine::AudioClip* MakeClip(const std::string& name) {
    auto clip = std::make_unique<engine::AudioClip>(name, 0.1f);
    // The pointer is taken before ownership moves to the asset database, which keeps the clip from
    // then on. The clip's name is what Started reports.
    engine::AudioClip* raw = clip.get();
    engine::AssetDatabase::Current().Adopt(std::move(clip), "test/" + name);
    return raw;
  }
  game::EnemySoundController* MakeSounds(game::EnemySpawner& spawner) {
    engine::GameObject* held = world->CreateHeldGameObject("Pooled Source");
    auto* source = held->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    engine::GameObject* go = world->CreateHeldGameObject("Sound Pool");
    auto* pool = go->AddComponent<game::SoundPool>();
    pool->poolSize = 4;
    pool->audioSourcePrefab = source;
    // The pool joins a scene only after its size and source prefab are set; the prefab itself
    // stays held and is never released here.
    world->ReleaseHeld(*go, world->CreateScene("Sound Pool"));
    auto* sounds = Make("enemy-sounds")->AddComponent<game::EnemySoundController>();
    sounds->HumanDie = {MakeClip("human_die")};
    sounds->MonkeyDie = {MakeClip("monkey_die")};
    sounds->BigMonkeyDie = {MakeClip("big_monkey_die")};
    sounds->KingGorillaDie = MakeClip("king_die");
    spawner.enemySoundController = sounds;
    Step();
    return sounds;
  }
  // Lists clip names in the order they started, repeats included. Nothing here clears the record,
  // so a second call returns the earlier names again. The cast throws if the output is not the
  // headless one.
  std::vector<std::string> Started() {
    auto& output = dynamic_cast<engine::NullAudioOutput&>(world->GetOrAddSystem<engine::AudioSystem>().GetOutput());
    std::vector<std::string> names;
    for (const auto& e : output.Events())
      if (e.kind == engine::AudioVoiceEventKind::Started) names.push_back(e.clipName);
    return names;
  }

  // The enemy must already have its weapon_object set, since it is dereferenced directly.
  static game::WeaponObjectPart& Weapon(game::EnemyBase& enemy) { return *enemy.weapon_object; }
};

}  // namespace enemytest
