#pragma once
// A timeline of tweens and callbacks that plays as one tween (it has its own
// delay, loops, callbacks and controls). Build it before it starts, i.e. in
// the frame it was made:
//
//   Sequence s = Tweens::NewSequence();
//   s.Insert(0.0f, Tweens::Scale(mask, 60.0f, 0.15f)).AppendCallback([] { ... });
//   co_await s.WaitForCompletion();
//
// Child tweens start reading their start values when the sequence reaches
// them, so an appended move continues from where the previous one ended.
// Callbacks fire when the sequence passes their time going forward; a yoyo
// leg plays the children backwards without callbacks.

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(uint64_t id) : TweenHandle(id) {}

  // At the current end of the sequence.
  Sequence& Append(const TweenHandle& tween);
  // At the start time of the tween or callback added last.
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(float atSeconds, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // Length of one leg (the children's span).
  float Duration() const;

 private:
  bool AddTween(double at, const TweenHandle& tween);
  void AddCallback(double at, std::function<void()> callback);
};

}  // namespace engine
