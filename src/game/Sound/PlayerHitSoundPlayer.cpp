/*
 * Registers the three hit lists; entry order matters in clips, which is indexed by number, but not
 * in the randomly drawn banks.
 */
#include "Sound/PlayerHitSoundPlayer.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerHitSoundPlayer::Describe(engine::TypeBuilder<PlayerHitSoundPlayer>& type) {
  type.Field("clips", &PlayerHitSoundPlayer::clips)
      .Field("punch_hit_clips", &PlayerHitSoundPlayer::punch_hit_clips)
      .Field("sword_hit_clips", &PlayerHitSoundPlayer::sword_hit_clips);
}

}  // namespace game
