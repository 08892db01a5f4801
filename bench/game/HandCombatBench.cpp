// Bare hands and the dash in a crowd: one frame of 20 fighters punching the
// four-punch combo at targets in reach (each press in the last punch's
// recovery, so the combo chains, pauses and starts again), and one frame of
// 20 player-like enemies dashing back and forth.

#include "EntityBase.h"
#include "Hitbox/HitboxCollider.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Skills/Dash/SBOP_Dash_EnemyPlayer.h"
#include "Skills/Dash/SO_Dash_EnemyPlayer.h"
#include "Skills/HandCombat/H_Combat_SBOP_NormalAttack.h"
#include "Skills/HandCombat/H_Combat_SO_NormalAttack.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Weapons/WeaponObjectPart.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Serves as both puncher and target. It never reports itself dead and ignores knockback, so a
// target can be hit for as long as the benchmark runs and the work per frame doesn't fade.
class BenchFighter final : public game::EntityBase {
 public:
  // Copied into `IsPlayer` by EntityStart, so it has to be set before that runs; a later change
  // has no effect. Targets leave it false.
  bool player = false;
  bool IsDeathObject() const override { return false; }
  void EntityStart() override {
    IsPlayer = player;
    // Current and maximum start equal because the benchmark reads the damage dealt as the
    // difference between the two.
    entityCurrentMaxHP = _currentHP = 1000000000;
  }
  // The targets stay in reach.
  void DoKnockback(bool, const engine::Vector3&, float, bool, bool, game::MyForceMode) override {}
};

// The three lists run in parallel: `combos[i]` belongs to `fighters[i]`, who faces `targets[i]`.
// All combos share the one `definition`, which itself points at `damage`, so both must outlive
// every object in the world.
struct ComboArena {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  game::DamageSkill_SO damage;
  game::H_Combat_SO_NormalAttack definition;
  std::vector<BenchFighter*> fighters;
  std::vector<game::H_Combat_SBOP_NormalAttack*> combos;
  std::vector<BenchFighter*> targets;

  explicit ComboArena(int count) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    world->MakeCurrent();
    world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
    definition.SetName("combo");
    definition.hitboxType = game::HitboxType::Box;
    definition.damage_modifier = 1.0f;
    // The times rise in order from 0.1 to 0.55. At the benchmark's step of 0.02, the 0.05 between
    // the start delay and the hitbox end is two and a half frames.
    definition.delay_start_useskill_time = 0.1f;
    definition.hitbox_end_time = 0.15f;
    definition.animation_end_time = 0.3f;
    definition.animation_fullEnd_time = 0.35f;
    definition.animation_delayFullEnd_time = 0.55f;
    definition.damageType = &damage;
    // Centre 0.9 and depth 1.6 reach from z = 0.1 to 1.7, and the height runs from 0.3 to 1.7. The
    // target's centre at (0, 1, 1.1) from its fighter falls inside; the neighbours, 10 units away
    // along x, are far out of the 1.2 width.
    definition.Center = {0, 1, 0.9f};
    definition.Size = {1.2f, 1.4f, 1.6f};
    for (int i = 0; i < count; ++i) {
      const engine::Vector3 at{static_cast<float>(i) * 10.0f, 0, 0};
      engine::GameObject* go = world->CreateGameObject("fighter" + std::to_string(i));
      go->GetTransform().SetPosition(at);
      auto* fighter = go->AddComponent<BenchFighter>();
      fighter->player = true;
      fighter->Entity_Unique_ID = go->GetName();
      engine::GameObject* weaponObject = world->CreateGameObject("hands");
      weaponObject->GetTransform().SetParent(&go->GetTransform(), false);
      auto* weapon = weaponObject->AddComponent<game::WeaponObjectPart>();
      weapon->SetEnemyWeaponDamage(10);
      engine::GameObject* skillObject = world->CreateGameObject("combo");
      skillObject->GetTransform().SetParent(&go->GetTransform(), false);
      auto* combo = skillObject->AddComponent<game::H_Combat_SBOP_NormalAttack>();
      skillObject->AddComponent<game::HitboxCollider>();
      auto* box = skillObject->AddComponent<engine::BoxCollider>();
      box->SetTrigger(true);
      // As a disabled trigger the box neither blocks the target nor reports touches until it is
      // enabled.
      box->SetEnabled(false);
      engine::GameObject* target = world->CreateGameObject("target" + std::to_string(i));
      target->GetTransform().SetPosition(at + engine::Vector3{0, 1, 1.1f});
      targets.push_back(target->AddComponent<BenchFighter>());
      targets.back()->Entity_Unique_ID = target->GetName();
      target->AddComponent<engine::BoxCollider>();
      fighters.push_back(fighter);
      combos.push_back(combo);
    }
    // One frame passes between adding the components and Init, so they have been through their
    // first frame before the skills are tied to them.
    world->Frame(0.02f);
    for (int i = 0; i < count; ++i) {
      // The weapon is looked up among the fighter's children, which works because "hands" was
      // parented to the fighter above.
      combos[i]->Init(&definition, fighters[i]->GetGameObject().GetComponentInChildren<game::WeaponObjectPart>(),
                      fighters[i], nullptr, nullptr, nullptr);
    }
  }
  // Members are destroyed in reverse order, which would leave `world` until last, after
  // `definition` and `damage` were gone. Resetting it here ends the world's objects while the data
  // they point at still exists.
  ~ComboArena() { world.reset(); }
};

void BM_FrameWith20FightersPunchingTheCombo(benchmark::State& state) {
  ComboArena arena(20);
  for (auto _ : state) {
    for (size_t i = 0; i < arena.combos.size(); ++i) {
      game::H_Combat_SBOP_NormalAttack* combo = arena.combos[i];
      // Both flags must be true before the next punch starts, so a fighter has no more than one
      // use begun per frame and none on top of an unfinished one.
      if (combo->isSkillFullEnd && combo->is_cooldown_full_combo) {
        arena.fighters[i]->StartCoroutine(arena.definition.UseSkill(combo, true, true, nullptr));
      }
    }
    arena.world->Frame(0.02f);
  }
  // No punch starts before the timed loop, so all the lost health belongs to it. Dividing by the
  // iterations gives an average over all 20 targets: 10000 lost in 1000 frames reports 10.
  long dealt = 0;
  for (const BenchFighter* target : arena.targets) dealt += target->MaxHP() - target->CurrentHP();
  state.counters["damage_per_frame"] = benchmark::Counter(static_cast<double>(dealt) / state.iterations());
}
BENCHMARK(BM_FrameWith20FightersPunchingTheCombo)->Unit(benchmark::kMicrosecond);

// Laid out like ComboArena: `dashes[i]` belongs to `enemies[i]`, and all dashes share one
// `definition` that points at `moving`.
struct DashArena {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  game::MovingSkill_SO moving;
  game::SO_Dash_EnemyPlayer definition;
  std::vector<game::PlayerEnemyEntityBase*> enemies;
  std::vector<game::SkillBaseObjectPart*> dashes;

  explicit DashArena(int count) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    world->MakeCurrent();
    world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
    definition.SetName("dash");
    definition.isSkillCanUseWhenMove = true;
    definition.animation_end_time = 0.25f;
    definition.animation_fullEnd_time = 0.3f;
    definition.animation_delayFullEnd_time = 0.45f;
    definition.more_time_animation = 0.4f;
    definition.movingType = &moving;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = world->CreateGameObject("enemy" + std::to_string(i));
      // The enemies stand in a line along x, the same axis they dash along, so the 20 units are
      // what separates neighbours.
      go->GetTransform().SetPosition({static_cast<float>(i) * 20.0f, 0, 0});
      auto* enemy = go->AddComponent<game::PlayerEnemyEntityBase>();
      enemy->Entity_Unique_ID = go->GetName();
      engine::GameObject* skillObject = world->CreateGameObject("dash");
      skillObject->GetTransform().SetParent(&go->GetTransform(), false);
      dashes.push_back(skillObject->AddComponent<game::SBOP_Dash_EnemyPlayer>());
      enemies.push_back(enemy);
    }
    world->Frame(0.02f);
    // Follows the first frame, as in ComboArena, but passes no weapon.
    for (int i = 0; i < count; ++i) dashes[i]->Init(&definition, nullptr, enemies[i], nullptr, nullptr, nullptr);
  }
  // Ends the world first for the same reason as in ComboArena: `definition` and `moving` would
  // otherwise be destroyed before it.
  ~DashArena() { world.reset(); }
};

void BM_FrameWith20EnemiesDashing(benchmark::State& state) {
  DashArena arena(20);
  bool east = true;
  for (auto _ : state) {
    for (size_t i = 0; i < arena.dashes.size(); ++i) {
      game::SkillBaseObjectPart* dash = arena.dashes[i];
      // Skips an enemy whose dash has started or whose coroutine has not ended, so two uses never
      // overlap on one dash part.
      if (dash->isSkillStart || !dash->isEndCoroutineUseSkill) continue;
      // Set just before the coroutine starts, and only for enemies that are ready, so this loop
      // leaves the direction of a dash under way alone.
      arena.enemies[i]->targetDashDirection = east ? engine::Vector3{1, 0, 0} : engine::Vector3{-1, 0, 0};
      arena.enemies[i]->StartCoroutine(arena.definition.UseSkill(dash, true, false, nullptr));
    }
    east = !east;
    arena.world->Frame(0.02f);
  }
}
BENCHMARK(BM_FrameWith20EnemiesDashing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
