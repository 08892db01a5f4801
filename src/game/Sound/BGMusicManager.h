#pragma once
// Background music: one clip per island, switched when the player's island
// changes. Asking for the island already playing lets the music go on.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class BGMusicManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BGMusicManager>& type);
  engine::Ref<engine::AudioSource> source;
  std::vector<engine::Ref<engine::AudioClip>> clips;  // by island order
  int current_order = -1;                             // nothing chosen yet

  // Plays island `order`'s clip from the start, unless it is the one playing.
  // An island without a clip, or no source, is logged and changes nothing.
  void PlayBGM(int order);
};

}  // namespace game
