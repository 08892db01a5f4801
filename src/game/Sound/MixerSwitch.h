#pragma once
// A settings switch bound to one exposed mixer level: 0 dB when on, -80 dB
// (silence) when off. MyValueChanged is bound to the toggle's change event in
// the scene and called once by the game manager at start. A switch missing
// its mixer or toggle, or a mixer not exposing the level, is logged once and
// leaves the mixer as it is.

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Toggle.h"

namespace game {

class MixerSwitch : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MixerSwitch>& type);
  static constexpr float kOnDb = 0.0f;
  static constexpr float kOffDb = -80.0f;

  engine::Ref<engine::AudioMixer> mixer;
  engine::Ref<engine::Toggle> toggle;

  bool IsOn() const { return toggle && toggle->GetIsOn(); }
  // Sets the switch without firing its change event (the caller applies it).
  void SetIsOn(bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
  }
  void MyValueChanged();
  const char* Parameter() const { return parameter_; }

 protected:
  explicit MixerSwitch(const char* parameter) : parameter_(parameter) {}

 private:
  const char* parameter_;
  bool warned_ = false;
};

}  // namespace game
