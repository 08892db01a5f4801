// The effect toolkit in a fight: one frame of 20 fighters whose skills hit
// an enemy each, starting damage over time on the hit (ticks every 0.2 s
// through the damage entry) and knocking it back.

#include "EntityBase.h"
#include "Hitbox/HitboxCollider.h"
#include "Hitbox/SphereSkill.h"
#include "Skills/SO_SkillType/DamagePerSecondSkill_SO.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class BenchFighter final : public game::EntityBase {
 public:
  bool player = false;
  bool IsDeathObject() const override { return false; }
  void EntityStart() override { IsPlayer = player; }
};

// A 1.2 s sweep whose window stays open from 0.1 s to its full end.
class BenchSweepDefinition final : public game::SkillBase {
 public:
  BenchSweepDefinition() {
    hitboxType = game::HitboxType::Sphere;
    isSkillAttachWithBody = false;
    delay_start_useskill_time = 0.1f;
    animation_end_time = 0.8f;
    animation_fullEnd_time = 1.0f;
    animation_delayFullEnd_time = 1.2f;
    damage_modifier = 1.5f;
  }
  const game::ColliderProperties* GetColliderProperties() override { return &shape; }
  std::vector<engine::Ref<game::SkillTypeBase_SO>> GetSkillTypes() const override { return {}; }

  game::DamageSkill_SO damageType;
  game::DamagePerSecondSkill_SO damagePerSecondType;
  game::KnockbackSkill_SO knockbackType;

 private:
  game::SphereSkill shape{{0, 0, 0}, 1.0f};
};

class BenchSweep final : public game::SkillBaseObjectPart {
 public:
  BenchSweepDefinition* definition = nullptr;
  int hits = 0;
  float SkillRange() const override { return 2.0f; }
  void SetUniqueSkillBase() override {}
  void PlayParticle() override {}
  void PlayAnimation(bool) override {}
  void UseSkill() override {}
  void DuringSkill(float) override {}
  void EndingSkill(float) override {}
  void DoMoretimeAnimation(float) override {}
  void EndSkill() override {}
  bool SkillCall(game::EntityBase* target, const engine::Vector3& hit_pos, bool enter, int order) override {
    if (!SkillBaseObjectPart::SkillCall(target, hit_pos, enter, order)) return false;
    ++hits;
    game::EntityBase* user = entityBase.Get();
    const int damage = game::DamageSkill_SO::SkillDamage(definition->damage_modifier, 4);
    definition->damagePerSecondType.DamagePerSecond(this, &definition->damageType, hit_pos, user->Entity_Unique_ID,
                                                    enter, user, target, {0, 1, 0}, static_cast<float>(damage), 0.2f,
                                                    arrow_skill_direction, this, -1, {0, 0, 0}, false, -1.0f, true,
                                                    2.0f * damage);
    definition->knockbackType.KnockbackTarget(this, target, false, enter, 5.0f, false, false,
                                              game::MyForceMode::OldForce);
    return true;
  }
};

struct Arena {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  BenchSweepDefinition definition;
  std::vector<BenchFighter*> fighters;
  std::vector<BenchFighter*> enemies;
  std::vector<BenchSweep*> skills;

  explicit Arena(int count) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    world->MakeCurrent();
    world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
    for (int i = 0; i < count; ++i) {
      const engine::Vector3 at{static_cast<float>(i) * 10.0f, 0, 0};
      engine::GameObject* go = world->CreateGameObject("fighter" + std::to_string(i));
      go->GetTransform().SetPosition(at);
      auto* fighter = go->AddComponent<BenchFighter>();
      fighter->player = true;  // harm reaches enemies only from the player
      fighter->Entity_Unique_ID = go->GetName();
      engine::GameObject* weapon = world->CreateGameObject("weapon");
      weapon->GetTransform().SetParent(&go->GetTransform(), false);
      auto* skill = weapon->AddComponent<BenchSweep>();
      skill->definition = &definition;
      weapon->AddComponent<game::HitboxCollider>();
      weapon->AddComponent<engine::SphereCollider>()->SetTrigger(true);
      engine::GameObject* enemyObject = world->CreateGameObject("enemy" + std::to_string(i));
      auto* enemy = enemyObject->AddComponent<BenchFighter>();
      enemy->Entity_Unique_ID = enemyObject->GetName();
      enemyObject->AddComponent<engine::BoxCollider>();
      fighters.push_back(fighter);
      enemies.push_back(enemy);
      skills.push_back(skill);
    }
    world->Frame(0.02f);
    for (int i = 0; i < count; ++i) {
      fighters[i]->entityCurrentMaxMana = fighters[i]->_currentMana = 100;
      enemies[i]->entityCurrentMaxHP = enemies[i]->_currentHP = 1 << 30;
      skills[i]->Init(&definition, nullptr, fighters[i], nullptr, nullptr, nullptr);
      Place(i);
    }
  }
  ~Arena() { world.reset(); }

  // The enemy back in reach: the pushes of the last use moved it away.
  void Place(int i) {
    enemies[i]->GetTransform().SetPosition(fighters[i]->GetTransform().GetPosition() + engine::Vector3{0.5f, 0, 0});
  }
  void Press(int i) {
    Place(i);
    fighters[i]->StartCoroutine(definition.UseSkill(skills[i], true, false, nullptr));
  }
};

void BM_FrameWith20FightersDamageOverTimeAndKnockback(benchmark::State& state) {
  Arena arena(20);
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      if (!arena.skills[i]->isSkillStart && arena.skills[i]->isEndCoroutineUseSkill) arena.Press(i);
    }
    arena.world->Frame(0.02f);
  }
  int hits = 0;
  long long dealt = 0;
  for (int i = 0; i < 20; ++i) {
    hits += arena.skills[i]->hits;
    dealt += (1 << 30) - arena.enemies[i]->CurrentHP();
  }
  state.counters["hits"] = hits;
  state.counters["hp_dealt_per_frame"] = benchmark::Counter(static_cast<double>(dealt) / state.iterations());
}
BENCHMARK(BM_FrameWith20FightersDamageOverTimeAndKnockback)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
