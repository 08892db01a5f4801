#pragma once
// One quest area's enemy stats: HP, weapon damage, attacks per second and
// the experience and gold ranges a kill grants.

#include "engine/persistence/RecordField.h"

#include <tuple>

namespace game {

struct EnemyStat {
  int hp = 1;
  int damage = 0;
  float attack_speed = 1.0f;
  int exp_min = 0;
  int exp_max = 0;
  int gold_min = 0;
  int gold_max = 0;

  EnemyStat() = default;
  EnemyStat(int hp_, int damage_, float attack_speed_, int exp_min_, int exp_max_, int gold_min_, int gold_max_)
      : hp(hp_),
        damage(damage_),
        attack_speed(attack_speed_),
        exp_min(exp_min_),
        exp_max(exp_max_),
        gold_min(gold_min_),
        gold_max(gold_max_) {}

  static constexpr auto Fields() {
    using engine::Field;
    return std::tuple{Field("hp", &EnemyStat::hp),
                      Field("damage", &EnemyStat::damage),
                      Field("attack_speed", &EnemyStat::attack_speed),
                      Field("exp_min", &EnemyStat::exp_min),
                      Field("exp_max", &EnemyStat::exp_max),
                      Field("gold_min", &EnemyStat::gold_min),
                      Field("gold_max", &EnemyStat::gold_max)};
  }
};

}  // namespace game
