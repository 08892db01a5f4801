/*
 * Builds each UI tween from a getter, a setter and an end value, and hands them to the generic
 * Tweens::To(). Both lambdas capture a Ref to the target instead of the C++ reference, so a step
 * that runs after the target is gone reads a neutral value and writes nothing. The target is also
 * passed as the owner, which ties the life of the tween to it.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenHandle UiTweens::AnchorPos(RectTransform& target, const Vector2& to, float duration) {
  Ref<RectTransform> ref(&target);
  return Tweens::To([ref] { return ref ? ref->GetAnchoredPosition() : Vector2::zero; },
                    [ref](const Vector2& v) {
                      if (ref) ref->SetAnchoredPosition(v);
                    },
                    to, duration, &target);
}

// The setter takes x from the tween but reads y afresh on every step, so an AnchorPosX and an
// AnchorPosY tween can share one rect: with x going to 50 and y to 20 it ends at (50, 20). An
// AnchorPos tween writes both axes and would compete with either.
TweenHandle UiTweens::AnchorPosX(RectTransform& target, float to, float duration) {
  Ref<RectTransform> ref(&target);
  return Tweens::To([ref] { return ref ? ref->GetAnchoredPosition().x : 0.0f; },
                    [ref](const float& x) {
                      if (ref) ref->SetAnchoredPosition(Vector2(x, ref->GetAnchoredPosition().y));
                    },
                    to, duration, &target);
}

TweenHandle UiTweens::AnchorPosY(RectTransform& target, float to, float duration) {
  Ref<RectTransform> ref(&target);
  return Tweens::To([ref] { return ref ? ref->GetAnchoredPosition().y : 0.0f; },
                    [ref](const float& y) {
                      if (ref) ref->SetAnchoredPosition(Vector2(ref->GetAnchoredPosition().x, y));
                    },
                    to, duration, &target);
}

TweenHandle UiTweens::SizeDelta(RectTransform& target, const Vector2& to, float duration) {
  Ref<RectTransform> ref(&target);
  return Tweens::To([ref] { return ref ? ref->GetSizeDelta() : Vector2::zero; },
                    [ref](const Vector2& v) {
                      if (ref) ref->SetSizeDelta(v);
                    },
                    to, duration, &target);
}

// Inside UiTweens the bare name Color means this method, so the type has to be written
// engine::Color. The setter writes the whole colour, alpha included, so this competes with a Fade
// on the same graphic.
TweenHandle UiTweens::Color(Graphic& target, const engine::Color& to, float duration) {
  Ref<Graphic> ref(&target);
  return Tweens::To([ref] { return ref ? ref->GetColor() : engine::Color::white; },
                    [ref](const engine::Color& c) {
                      if (ref) ref->SetColor(c);
                    },
                    to, duration, &target);
}

TweenHandle UiTweens::Fade(Graphic& target, float alpha, float duration) {
  Ref<Graphic> ref(&target);
  return Tweens::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                    [ref](const float& a) {
                      if (ref) ref->SetAlpha(a);
                    },
                    alpha, duration, &target);
}

TweenHandle UiTweens::Fade(CanvasGroup& target, float alpha, float duration) {
  Ref<CanvasGroup> ref(&target);
  return Tweens::To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                    [ref](const float& a) {
                      if (ref) ref->SetAlpha(a);
                    },
                    alpha, duration, &target);
}

}  // namespace engine
