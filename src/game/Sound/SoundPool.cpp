/*
 * Keeps a queue of idle audio sources and lends them out, so that playing a sound seldom has to
 * create an object. Prepare takes a source, places it and starts it. One-shot sources are then
 * listed in playingOnce_, and Update returns them when they stop; looping ones belong to the
 * caller until ManualStopLoopAudioSource. Both ways back lead through ReturnAudioSource, which
 * keeps a source from being queued twice.
 */
#include "Sound/SoundPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

void SoundPool::Describe(engine::TypeBuilder<SoundPool>& type) {
  type.Field("poolSize", &SoundPool::poolSize).AtLeast(0.0).Field("audioSourcePrefab", &SoundPool::audioSourcePrefab);
}

void SoundPool::Awake() {
  // A second pool removes its whole game object and leaves Instance with the first.
  if (Instance && Instance.Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  Instance = this;
  for (int i = 0; i < poolSize; ++i) {
    engine::AudioSource* source = MakeSource();
    // The next copy would fail for the same reason, so filling stops.
    if (!source) break;
    source->GetGameObject().SetActive(false);
    audioSources.push_back(source);
  }
}

void SoundPool::OnDestroy() {
  // The test matters when a duplicate pool is destroyed: it must not clear the reference to the
  // one in use.
  if (Instance.Get() == this) Instance = nullptr;
}

// A source that has stopped comes back the frame after: the audio system
// finishes clips after Update, so a sound that ended last frame is seen here.
// Swept here rather than by one routine per sound: no allocation per
// footstep, and a pool switched off and on again still finds its sources.
void SoundPool::Update() {
  for (size_t i = 0; i < playingOnce_.size();) {
    engine::AudioSource* source = playingOnce_[i].Get();
    if (source && source->IsPlaying()) {
      ++i;
      continue;
    }
    // The index stays put because the next entry slides into this place: with a stopped source at
    // 0 and a playing one at 1, the second is examined at 0 next. Sources destroyed while playing
    // are just dropped.
    playingOnce_.erase(playingOnce_.begin() + static_cast<std::ptrdiff_t>(i));
    if (source) ReturnAudioSource(source);
  }
}

engine::AudioSource* SoundPool::MakeSource() {
  engine::AudioSource* prefab = audioSourcePrefab.Get();
  if (!prefab) {
    if (!warnedNoTemplate_) {
      engine::Log::Warning("SoundPool on '{}': no audioSourcePrefab to copy; sounds are off",
                           GetGameObject().GetName());
      warnedNoTemplate_ = true;
    }
    return nullptr;
  }
  engine::AudioSource* source = engine::InstantiateAs<engine::AudioSource>(prefab->GetGameObject(), &GetTransform());
  if (!source) {
    if (!warnedNoTemplate_) {
      engine::Log::Warning("SoundPool on '{}': the copy of '{}' holds no AudioSource; sounds are off",
                           GetGameObject().GetName(), prefab->GetGameObject().GetName());
      warnedNoTemplate_ = true;
    }
    return nullptr;
  }
  source->playOnAwake = false;  // the pool decides when a source plays
  ++created_;
  return source;
}

engine::AudioSource* SoundPool::GetAudioSource() {
  // Sources are taken from the front and returned to the back, so they are used in turn.
  while (!audioSources.empty()) {
    engine::AudioSource* source = audioSources.front().Get();
    audioSources.pop_front();
    if (!source) continue;  // destroyed while idle
    source->GetGameObject().SetActive(true);
    return source;
  }
  // The pool has no upper limit: with poolSize 10, an eleventh sound at the same time gets a new
  // source, which joins the queue when returned.
  engine::AudioSource* source = MakeSource();
  if (source) source->GetGameObject().SetActive(true);
  return source;
}

bool SoundPool::IsQueued(const engine::AudioSource* source) const {
  return std::any_of(audioSources.begin(), audioSources.end(),
                     [source](const engine::Ref<engine::AudioSource>& s) { return s.Get() == source; });
}

void SoundPool::ReturnAudioSource(engine::AudioSource* source) {
  if (!source) return;
  // Being a direct child of the pool is the proof of membership, since MakeSource creates copies
  // there. A source moved under another parent would be refused.
  if (source->GetTransform().GetParent() != &GetTransform()) {
    engine::Log::Warning("SoundPool on '{}': '{}' is not one of its sources; not taken", GetGameObject().GetName(),
                         source->GetGameObject().GetName());
    return;
  }
  // A source returned early must leave the sweep list, or Update would still be tracking it after
  // it was lent out again.
  std::erase_if(playingOnce_, [source](const engine::Ref<engine::AudioSource>& s) { return s.Get() == source; });
  // A source queued twice would be lent to two sounds at once, the second cutting off the first.
  if (IsQueued(source)) return;
  source->Stop();
  source->GetGameObject().SetActive(false);
  audioSources.push_back(source);
}

engine::AudioSource* SoundPool::Prepare(engine::AudioClip* clip, const engine::Vector3& position, bool loop) {
  if (!clip) {
    if (!warnedNoClip_) {
      engine::Log::Warning("SoundPool on '{}': asked to play no clip; nothing plays", GetGameObject().GetName());
      warnedNoClip_ = true;
    }
    return nullptr;
  }
  engine::AudioSource* source = GetAudioSource();
  if (!source) return nullptr;
  source->GetTransform().SetPosition(position);
  source->clip = clip;
  source->loop = loop;
  source->Play();
  return source;
}

void SoundPool::PlaySound(engine::AudioClip* clip, const engine::Vector3& position) {
  // Only one-shot sources are listed here, which is why Update does not reclaim loops.
  if (engine::AudioSource* source = Prepare(clip, position, false)) playingOnce_.push_back(source);
}

engine::AudioSource* SoundPool::PlayLoopSound(engine::AudioClip* clip, const engine::Vector3& position) {
  return Prepare(clip, position, true);
}

void SoundPool::ManualStopLoopAudioSource(engine::AudioSource* source) {
  if (!source) return;
  source->Stop();
  source->loop = false;
  ReturnAudioSource(source);
}

// True means that a pool exists, not that the sound was heard: PlaySound may still find no source.
bool SoundPool::PlayThroughPool(engine::AudioClip* clip, const engine::Vector3& position) {
  SoundPool* pool = Instance.Get();
  if (!pool) return false;
  pool->PlaySound(clip, position);
  return true;
}

}  // namespace game
