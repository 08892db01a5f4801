#pragma once
// The player's clips: skill sounds by number (SoundID's first group), the
// four dash sounds, and the banks of jumps, landings, footsteps and water,
// each played once at a position through the sound pool. The player-like
// enemy plays through the player's bank.

#include "Sound/SoundBankBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerSoundPlayer : public SoundBankBase {
 public:
  static void Describe(engine::TypeBuilder<PlayerSoundPlayer>& type);
  ClipBank clips;  // by SoundID (player group)
  engine::Ref<engine::AudioClip> dash_land_1;
  engine::Ref<engine::AudioClip> dash_land_2;
  engine::Ref<engine::AudioClip> dash_water_1;
  engine::Ref<engine::AudioClip> dash_water_2;
  ClipBank jump_start;
  ClipBank jump_double_start;
  ClipBank footstep_land_dirt;
  ClipBank footstep_land_grass;
  ClipBank footstep_land_wood;
  ClipBank land_dirt;
  ClipBank land_grass;
  ClipBank footstep_water;
  ClipBank water_jumpIn;
  ClipBank water_jumpOut;

  void PlayPlayerAudio(int order, const engine::Vector3& position);
  // The looping source of entry `order`, for the caller to stop through the
  // pool; null when the entry or the pool is missing.
  engine::AudioSource* PlayLoopPlayerAudio(int order, const engine::Vector3& position);
  // 1, 2: dash on land; 3, 4: dash in water; any other number is silent.
  void PlayDashSound(int order, const engine::Vector3& position);

  // The movement sounds are virtual so a character's tests can hear what its
  // locomotion plays without a mixer.
  virtual void PlayRandJump(const engine::Vector3& position) { PlayRandom(jump_start, "jump_start", position); }
  virtual void PlayRandDoubleJump(const engine::Vector3& position) {
    PlayRandom(jump_double_start, "jump_double_start", position);
  }
  virtual void PlayRandLandDirt(const engine::Vector3& position) { PlayRandom(land_dirt, "land_dirt", position); }
  virtual void PlayRandLandGrass(const engine::Vector3& position) { PlayRandom(land_grass, "land_grass", position); }
  virtual void PlayRandFootstepLandDirt(const engine::Vector3& position) {
    PlayRandom(footstep_land_dirt, "footstep_land_dirt", position);
  }
  virtual void PlayRandFootstepLandGrass(const engine::Vector3& position) {
    PlayRandom(footstep_land_grass, "footstep_land_grass", position);
  }
  virtual void PlayRandFootstepLandWood(const engine::Vector3& position) {
    PlayRandom(footstep_land_wood, "footstep_land_wood", position);
  }
  virtual void PlayRandFootstepWater(const engine::Vector3& position) {
    PlayRandom(footstep_water, "footstep_water", position);
  }
  virtual void PlayRandJumpInWater(const engine::Vector3& position) {
    PlayRandom(water_jumpIn, "water_jumpIn", position);
  }
  virtual void PlayRandJumpOutWater(const engine::Vector3& position) {
    PlayRandom(water_jumpOut, "water_jumpOut", position);
  }
};

}  // namespace game
