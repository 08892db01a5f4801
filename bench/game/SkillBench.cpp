// The skill framework on its own: one use from the press to its release
// (check, the frame's wait, start, the hitbox window through the physics
// world, the phases, full end and recovery), and one frame of 20 fighters
// each running a skill use with an open hitbox near an enemy.

#include "SkillBenchArena.h"
#include "Hitbox/SphereSkill.h"
#include "Skills/SkillBase.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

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

class BenchStrike final : public benchgame::BenchSkillPart {
 public:
  int hits = 0;
  bool SkillCall(game::EntityBase* target, const engine::Vector3& hit_pos, bool enter, int order) override {
    if (!SkillBaseObjectPart::SkillCall(target, hit_pos, enter, order)) return false;
    ++hits;
    return true;
  }
};

struct Arena : benchgame::SkillArena<BenchStrike, BenchStrikeDefinition> {
  explicit Arena(int count) : SkillArena(count, false) {}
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
