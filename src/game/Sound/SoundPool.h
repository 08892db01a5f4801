#pragma once
// The one pool of positional audio sources every short sound plays through.
// The sources are copies of a template, made when the pool wakes and reused;
// when all are busy a new copy is made and joins the pool when it comes back.
// Idle sources are inactive children of the pool, queued first in, first out.
// A one-shot source comes back by itself once it has stopped playing; a
// looping one stays with its caller until ManualStopLoopAudioSource.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <deque>
#include <vector>

namespace game {

class SoundPool final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SoundPool>& type);
  // The pool of the running game; a second pool removes itself.
  static inline engine::Ref<SoundPool> Instance;

  int poolSize = 10;
  engine::Ref<engine::AudioSource> audioSourcePrefab;
  std::deque<engine::Ref<engine::AudioSource>> audioSources;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Plays `clip` once at `position`; the source comes back when it is done.
  void PlaySound(engine::AudioClip* clip, const engine::Vector3& position);
  // Plays `clip` looping at `position`; the caller keeps the source until it
  // hands it to ManualStopLoopAudioSource. Null when nothing could play.
  engine::AudioSource* PlayLoopSound(engine::AudioClip* clip, const engine::Vector3& position);
  // Stops a looping source, clears its looping and takes it back; nothing for none.
  void ManualStopLoopAudioSource(engine::AudioSource* source);

  // An active source: the first idle one, or a new copy of the template.
  // Null only when there is no template to copy.
  engine::AudioSource* GetAudioSource();
  // Stops, deactivates and queues a source of this pool (once, however often it is given).
  void ReturnAudioSource(engine::AudioSource* source);

  // Sources out playing once, waiting to come back.
  size_t BusyOneShotCount() const { return playingOnce_.size(); }
  // Every source the pool has made.
  size_t CreatedCount() const { return created_; }

  // Plays `clip` once through the running game's pool; false when there is none.
  static bool PlayThroughPool(engine::AudioClip* clip, const engine::Vector3& position);

 private:
  engine::AudioSource* MakeSource();
  engine::AudioSource* Prepare(engine::AudioClip* clip, const engine::Vector3& position, bool loop);
  bool IsQueued(const engine::AudioSource* source) const;

  std::vector<engine::Ref<engine::AudioSource>> playingOnce_;
  size_t created_ = 0;
  bool warnedNoTemplate_ = false;
  bool warnedNoClip_ = false;
};

}  // namespace game
