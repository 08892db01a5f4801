#pragma once
// The music switch: applies its toggle to the mixer's "music" level.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace game {

class MusicToggle final : public engine::Component {
 public:
  engine::Ref<engine::AudioMixer> mixer;
  engine::Ref<engine::Toggle> toggle;

  bool IsOn() const { return toggle && toggle->GetIsOn(); }
  // Sets the switch without firing its change event (the caller applies it).
  void SetIsOn(bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
  }
  // 0 dB when on, -80 dB when off.
  void MyValueChanged() {
    if (engine::AudioMixer* m = mixer.Get()) m->SetFloat("music", IsOn() ? 0.0f : -80.0f);
  }
};

}  // namespace game
