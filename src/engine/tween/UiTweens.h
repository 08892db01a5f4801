#pragma once
// Tween shortcuts for UI components: anchored position, colour and fade.
// Like the transform shortcuts, each keeps its target by handle and dies with it.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class UiTweens {
 public:
  static TweenHandle AnchorPos(RectTransform& target, const Vector2& to, float duration);
  static TweenHandle AnchorPosX(RectTransform& target, float to, float duration);
  static TweenHandle AnchorPosY(RectTransform& target, float to, float duration);
  static TweenHandle SizeDelta(RectTransform& target, const Vector2& to, float duration);
  // Any graphic: Image, Text.
  static TweenHandle Color(Graphic& target, const engine::Color& to, float duration);
  static TweenHandle Fade(Graphic& target, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup& target, float alpha, float duration);
};

}  // namespace engine
