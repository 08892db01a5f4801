// The effect toolkit in a fight: one frame of 20 fighters whose skills hit
// an enemy each, starting damage over time on the hit (ticks every 0.2 s
// through the damage entry) and knocking it back.

#include "SkillBenchArena.h"
#include "Hitbox/SphereSkill.h"
#include "Skills/SO_SkillType/DamagePerSecondSkill_SO.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SkillBase.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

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

class BenchSweep final : public benchgame::BenchSkillPart {
 public:
  BenchSweepDefinition* definition = nullptr;
  int hits = 0;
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

// Harm reaches enemies only from the player, so the fighters are players.
struct Arena : benchgame::SkillArena<BenchSweep, BenchSweepDefinition> {
  explicit Arena(int count) : SkillArena(count, true) {
    for (int i = 0; i < count; ++i) {
      skills[i]->definition = &definition;
      enemies[i]->entityCurrentMaxHP = enemies[i]->_currentHP = 1 << 30;
    }
  }

  // The enemy back in reach: the pushes of the last use moved it away.
  void Place(int i) {
    enemies[i]->GetTransform().SetPosition(fighters[i]->GetTransform().GetPosition() + engine::Vector3{0.5f, 0, 0});
  }
  void Press(int i) {
    Place(i);
    SkillArena::Press(i);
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
