/*
 * Chooses which of the player's clips to play and hands it to the sound pool. One-shot sounds go
 * through the base class, which logs each problem once. Loops go to the pool directly, because the
 * caller needs the source back in order to stop it.
 */
#include "Sound/PlayerSoundPlayer.h"

#include "Sound/SoundPool.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerSoundPlayer::Describe(engine::TypeBuilder<PlayerSoundPlayer>& type) {
  type.Field("clips", &PlayerSoundPlayer::clips)
      .Field("dash_land_1", &PlayerSoundPlayer::dash_land_1)
      .Field("dash_land_2", &PlayerSoundPlayer::dash_land_2)
      .Field("dash_water_1", &PlayerSoundPlayer::dash_water_1)
      .Field("dash_water_2", &PlayerSoundPlayer::dash_water_2)
      .Field("jump_start", &PlayerSoundPlayer::jump_start)
      .Field("jump_double_start", &PlayerSoundPlayer::jump_double_start)
      .Field("footstep_land_dirt", &PlayerSoundPlayer::footstep_land_dirt)
      .Field("footstep_land_grass", &PlayerSoundPlayer::footstep_land_grass)
      .Field("footstep_land_wood", &PlayerSoundPlayer::footstep_land_wood)
      .Field("land_dirt", &PlayerSoundPlayer::land_dirt)
      .Field("land_grass", &PlayerSoundPlayer::land_grass)
      .Field("footstep_water", &PlayerSoundPlayer::footstep_water)
      .Field("water_jumpIn", &PlayerSoundPlayer::water_jumpIn)
      .Field("water_jumpOut", &PlayerSoundPlayer::water_jumpOut);
}

void PlayerSoundPlayer::PlayPlayerAudio(int order, const engine::Vector3& position) {
  PlayEntry(clips, order, "clips", position);
}

engine::AudioSource* PlayerSoundPlayer::PlayLoopPlayerAudio(int order, const engine::Vector3& position) {
  SoundPool* pool = SoundPool::Instance.Get();
  // With 29 entries, order 28 passes and 29 fails; an empty slot fails as well. Unlike the
  // one-shot path, this warns on every failed call.
  if (order < 0 || static_cast<size_t>(order) >= clips.size() || !clips[static_cast<size_t>(order)] || !pool) {
    engine::Log::Warning("{}: no looping sound for entry {} of 'clips' ({} entries{})", GetGameObject().GetName(),
                         order, clips.size(), pool ? "" : ", no SoundPool");
    return nullptr;
  }
  // The pool does not watch looping sources, so this one stays in use until the caller hands it to
  // ManualStopLoopAudioSource. The result can still be null if the pool cannot make a source.
  return pool->PlayLoopSound(clips[static_cast<size_t>(order)].Get(), position);
}

// Numbering starts at 1, so 0 is silent and unlogged. A known number whose clip is unset is
// different: PlayClip reports it once.
void PlayerSoundPlayer::PlayDashSound(int order, const engine::Vector3& position) {
  switch (order) {
    case 1:
      PlayClip(dash_land_1.Get(), "dash_land_1", position);
      break;
    case 2:
      PlayClip(dash_land_2.Get(), "dash_land_2", position);
      break;
    case 3:
      PlayClip(dash_water_1.Get(), "dash_water_1", position);
      break;
    case 4:
      PlayClip(dash_water_2.Get(), "dash_water_2", position);
      break;
    default:
      break;
  }
}

}  // namespace game
