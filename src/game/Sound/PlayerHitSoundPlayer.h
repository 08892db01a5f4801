#pragma once
// The player's hit clips: skill hit sounds by number (SoundID's second
// group) and the banks of punch and sword hits drawn at random.

#include "Sound/SoundBankBase.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerHitSoundPlayer final : public SoundBankBase {
 public:
  static void Describe(engine::TypeBuilder<PlayerHitSoundPlayer>& type);
  ClipBank clips;  // by SoundID (hit group)
  ClipBank punch_hit_clips;
  ClipBank sword_hit_clips;

  void PlayPlayerHitAudio(int order, const engine::Vector3& position) { PlayEntry(clips, order, "clips", position); }
  void PlayRandPunchHitAudio(const engine::Vector3& position) {
    PlayRandom(punch_hit_clips, "punch_hit_clips", position);
  }
  void PlayRandSwordHitAudio(const engine::Vector3& position) {
    PlayRandom(sword_hit_clips, "sword_hit_clips", position);
  }
};

}  // namespace game
