#include "Vorlag/UI/Progress.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void Progress::Value(float value) {
  // Written so that NaN is dropped too: it is neither below 0 nor above 1,
  // but a bar that stores it draws nothing sensible ever after.
  if (!(value >= 0.0f && value <= 1.0f)) return;
  _value = value;
  onValueChanged.Invoke(_value);
}

void Progress::Write(const engine::Ref<Progress>& bar, float value) {
  if (Progress* target = bar.Get()) target->Value(value);
}

void Progress::Start() {
  _value = 0.0f;
  onValueChanged.Invoke(_value);
}

void Progress::Describe(engine::TypeBuilder<Progress>& type) {
  type.Field("onValueChanged", &Progress::onValueChanged)
      .OperationWith<float>("Value", [](Progress& p, const float& v) { p.Value(v); });
}

}  // namespace game
