// The skill framework on its own: one use from the press to its release
// (check, the frame's wait, start, the hitbox window through the physics
// world, the phases, full end and recovery), and one frame of 20 fighters
// each running a skill use with an open hitbox near an enemy.

#include "EntityBase.h"
#include "Hitbox/HitboxCollider.h"
#include "Hitbox/SphereSkill.h"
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
  bool IsDeathObject() const override { return false; }
  void EntityStart() override {}
};

// A strike of 0.8 s with a sphere window from 0.1 s to 0.4 s.
class BenchStrikeDefinition final : public game::SkillBase {
 public:
  BenchStrikeDefinition() {
    hitboxType = game::HitboxType::Sphere;
    isSkillAttachWithBody = false;
    delay_start_useskill_time = 0.1f;
    hitbox_end_time = 0.3f;
    animation_end_time = 0.4f;
    animation_fullEnd_time = 0.6f;
    animation_delayFullEnd_time = 0.8f;
  }
  const game::ColliderProperties* GetColliderProperties() override { return &shape; }
  std::vector<engine::Ref<game::SkillTypeBase_SO>> GetSkillTypes() const override { return {}; }

 private:
  game::SphereSkill shape{{0, 0, 0}, 1.0f};
};

class BenchStrike final : public game::SkillBaseObjectPart {
 public:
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
    return true;
  }
};

struct Arena {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  BenchStrikeDefinition definition;
  std::vector<BenchFighter*> fighters;
  std::vector<BenchStrike*> skills;

  explicit Arena(int count) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    world->MakeCurrent();
    world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
    for (int i = 0; i < count; ++i) {
      const engine::Vector3 at{static_cast<float>(i) * 10.0f, 0, 0};
      engine::GameObject* go = world->CreateGameObject("fighter" + std::to_string(i));
      go->GetTransform().SetPosition(at);
      auto* fighter = go->AddComponent<BenchFighter>();
      fighter->Entity_Unique_ID = go->GetName();
      engine::GameObject* weapon = world->CreateGameObject("weapon");
      weapon->GetTransform().SetParent(&go->GetTransform(), false);
      auto* skill = weapon->AddComponent<BenchStrike>();
      weapon->AddComponent<game::HitboxCollider>();
      weapon->AddComponent<engine::SphereCollider>()->SetTrigger(true);
      engine::GameObject* enemy = world->CreateGameObject("enemy" + std::to_string(i));
      enemy->GetTransform().SetPosition(at + engine::Vector3{0.5f, 0, 0});
      enemy->AddComponent<BenchFighter>()->Entity_Unique_ID = enemy->GetName();
      enemy->AddComponent<engine::BoxCollider>();
      fighters.push_back(fighter);
      skills.push_back(skill);
    }
    world->Frame(0.02f);
    for (int i = 0; i < count; ++i) {
      fighters[i]->entityCurrentMaxMana = fighters[i]->_currentMana = 100;
      skills[i]->Init(&definition, nullptr, fighters[i], nullptr, nullptr, nullptr);
    }
  }
  ~Arena() { world.reset(); }

  void Press(int i) { fighters[i]->StartCoroutine(definition.UseSkill(skills[i], true, false, nullptr)); }
};

// Press to release of one use: 41 frames of 0.02 s.
void BM_SkillUsePressToRelease(benchmark::State& state) {
  Arena arena(1);
  int frames = 0;
  for (auto _ : state) {
    arena.Press(0);
    do {
      arena.world->Frame(0.02f);
      ++frames;
    } while (arena.skills[0]->isSkillStart || !arena.skills[0]->isEndCoroutineUseSkill);
  }
  state.counters["frames_per_use"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  state.counters["hits_per_use"] = benchmark::Counter(static_cast<double>(arena.skills[0]->hits) / state.iterations());
}
BENCHMARK(BM_SkillUsePressToRelease)->Unit(benchmark::kMicrosecond);

// One frame of 20 fighters, each in a use (released uses are pressed again).
void BM_FrameWith20FightersUsingSkills(benchmark::State& state) {
  Arena arena(20);
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      if (!arena.skills[i]->isSkillStart && arena.skills[i]->isEndCoroutineUseSkill) arena.Press(i);
    }
    arena.world->Frame(0.02f);
  }
  int hits = 0;
  for (const BenchStrike* skill : arena.skills) hits += skill->hits;
  state.counters["hits"] = hits;
}
BENCHMARK(BM_FrameWith20FightersUsingSkills)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
