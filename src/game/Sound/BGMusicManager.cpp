/*
 * Points the audio source at an island's clip and starts it, keeping the island's number to
 * recognize a repeated request.
 */
#include "Sound/BGMusicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BGMusicManager::Describe(engine::TypeBuilder<BGMusicManager>& type) {
  type.Field("source", &BGMusicManager::source)
      .Field("clips", &BGMusicManager::clips)
      .RuntimeState("current_order", &BGMusicManager::current_order)
      .OperationWith<int>("PlayBGM", &BGMusicManager::PlayBGM);
}

void BGMusicManager::PlayBGM(int order) {
  // Before the first success current_order is -1, so a request for -1 ends here without a warning.
  if (order == current_order) return;
  engine::AudioSource* player = source.Get();
  const bool known = order >= 0 && static_cast<size_t>(order) < clips.size() && clips[static_cast<size_t>(order)];
  if (!player || !known) {
    engine::Log::Warning("BGMusicManager on '{}': island {} cannot play ({}); the music stays as it was",
                         GetGameObject().GetName(), order, player ? "no clip for it" : "no source");
    return;
  }
  // Stored only after the checks, so a refused island is tried again on the next request.
  current_order = order;
  player->clip = clips[static_cast<size_t>(order)];
  player->Play();
}

}  // namespace game
