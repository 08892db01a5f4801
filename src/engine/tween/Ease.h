#pragma once
// Easing functions: map a tween's linear progress t in [0, 1] to the
// eased progress. Every ease gives exactly 0 at t = 0 and 1 at t = 1; Back
// and Elastic overshoot in between.
//
// The default ease of every new tween is OutQuad (fast start, gentle stop),
// the usual choice for UI moves; set another with SetEase.

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1].
float EaseValue(Ease ease, float t);
// "Linear", "InQuad", "OutQuart"...; false when unknown.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
