#pragma once
// Clip numbers that skills name. The two groups are separate numberings: the
// first indexes PlayerSoundPlayer::clips, the second (restarting at 0)
// PlayerHitSoundPlayer::clips. A weapon may use sounds numbered for another.

namespace game {

enum class SoundID : int {
  FS_Combat_Normal_1 = 0,
  FS_Combat_Normal_2 = 1,
  FS_Combat_Normal_3 = 2,
  FS_Combat_Skill_1 = 3,
  FS_Combat_Skill_2_Cast = 4,
  FS_Combat_Skill_2_Impact = 5,
  S_Cutlass_Normal_1 = 6,
  S_Cutlass_Normal_2 = 7,
  S_Cutlass_Normal_3 = 8,
  S_Cutlass_Skill_1_start = 9,
  S_Cutlass_Skill_1_dash = 10,
  S_Cutlass_Skill_2 = 11,
  S_DualKatana_Normal_1 = 12,
  S_DualKatana_Normal_2 = 13,
  S_DualKatana_Normal_3 = 14,
  S_DualKatana_Skill_1_cast = 15,
  S_DualKatana_Skill_1_fly = 16,
  S_DualKatana_Skill_2_cast = 17,
  S_DualKatana_Skill_2_end = 18,
  S_DualKatana_Skill_2_loop = 19,
  F_Rocket_Skill_1 = 20,
  F_Rocket_Skill_2_explosion = 21,
  F_Rocket_Skill_2_finalExplosion = 22,
  F_Rocket_Skill_3_jump = 23,
  F_Rocket_Skill_3_land = 24,
  F_Spin_Skill_1 = 25,
  F_Spin_Skill_2_loop = 26,
  F_Spin_Skill_2_end = 27,
  F_Spin_Skill_3_lastHit = 28,

  FS_Hit_Combat_Skill_1 = 0,
  S_Hit_Cutlass_Skill_1 = 1,
  S_Hit_Cutlass_Skill_2 = 2,
  S_Hit_DualKatana_Skill_1 = 3,
  S_Hit_DualKatana_Skill_2 = 4,
  F_Hit_Rocket_Skill_1 = 5,
  F_Hit_Spin_Skill_1 = 6,
  F_Hit_Spin_Skill_2 = 7,
  F_Hit_Spin_Skill_3 = 8,
};

// Entries each bank's clip list needs for every number above.
inline constexpr int kPlayerSoundCount = 29;
inline constexpr int kPlayerHitSoundCount = 9;

constexpr int ToOrder(SoundID id) { return static_cast<int>(id); }

}  // namespace game
