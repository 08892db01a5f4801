#pragma once
// The ears of the scene, normally on the main camera. The most recently
// enabled listener is the one distances are measured from.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioListener final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Null when no listener is enabled.
  static AudioListener* Current();
  // Master volume 0..1 applied to every voice.
  static float GetVolume();
  static void SetVolume(float volume);
};

}  // namespace engine
