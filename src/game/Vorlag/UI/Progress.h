#pragma once
// A progress value between 0 and 1 that announces every accepted write.
// Out-of-range writes are dropped rather than clamped: a loader that
// overshoots keeps the bar where it was instead of snapping it to full.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class Progress final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Progress>& type);
  engine::Event<float> onValueChanged;

  float Value() const { return _value; }
  // Ignored (nothing stored, nothing fired) below 0, above 1 or NaN; 0 and 1
  // are accepted and writing the same value again fires again.
  void Value(float value);

  // Starts every bar from empty, even one a loader wrote before this frame.
  void Start() override;

  // Writes to `bar` when one is linked; a loader reports its progress through
  // this whether or not its scene has a bar.
  static void Write(const engine::Ref<Progress>& bar, float value);

 private:
  float _value = 0.0f;
};

}  // namespace game
