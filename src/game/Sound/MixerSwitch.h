#pragma once
// A settings switch bound to one exposed mixer level: 0 dB when on, -80 dB when off.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Toggle.h"

namespace game {

class MixerSwitch : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MixerSwitch>& type);
  engine::Ref<engine::AudioMixer> mixer;
  engine::Ref<engine::Toggle> toggle;

  bool IsOn() const { return toggle && toggle->GetIsOn(); }
  // Sets the switch without firing its change event (the caller applies it).
  void SetIsOn(bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
  }
  void MyValueChanged() {
    if (engine::AudioMixer* m = mixer.Get()) m->SetFloat(parameter_, IsOn() ? 0.0f : -80.0f);
  }

 protected:
  explicit MixerSwitch(const char* parameter) : parameter_(parameter) {}

 private:
  const char* parameter_;
};

}  // namespace game
