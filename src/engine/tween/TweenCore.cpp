/*
 * Plays one tween or sequence along a time line made of its delay followed by its legs. Goto()
 * turns a position into a leg index and a time within that leg, finishes the legs passed on the
 * way, then writes the current one through ApplyLeg(). That call hands eased progress to the
 * plugin, or sequence time to SequenceGoto(), which moves the children with the same Goto() and
 * GotoBackward(). Callbacks may kill the tween, so Stopped() is asked again after they run.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// A huge frame step over a very short endless tween must not loop for ever.
constexpr int kMaxLegsPerStep = 1000;

}  // namespace

TweenCore::TweenCore(TweenSystem& system, uint64_t id, std::unique_ptr<TweenPlugin> plugin, float durationIn,
                     bool isSequence)
    : duration(durationIn < 0.0f ? 0.0f : durationIn),
      system_(system),
      id_(id),
      plugin_(std::move(plugin)),
      isSequence_(isSequence) {}

double TweenCore::FullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

float TweenCore::Eased(float t) const { return curve ? curve->Evaluate(t) : EaseValue(ease, t); }

bool TweenCore::Stopped() const {
  if (killed_) return true;
  if (parent_ != 0) {
    const TweenCore* p = system_.Find(parent_);
    return !p || p->IsKilled();
  }
  return false;
}

void TweenCore::Fire(const std::function<void()>& callback) {
  if (callback && !Stopped()) callback();
}

// Runs when the delay has passed, so the start value is the one the target has then. False means
// the target was gone and the tween is now killed.
bool TweenCore::Startup() {
  started_ = true;
  if (plugin_) {
    if (!plugin_->Alive()) {
      system_.KillById(id_, false);
      return false;
    }
    plugin_->Capture();
  }
  return true;
}

void TweenCore::BeginLeg(int leg) {
  if (!isSequence_) return;
  const bool backwardsLeg = loopType == LoopType::Yoyo && (leg % 2) == 1;
  if (backwardsLeg) {
    // Starting from the far end makes SequenceGoto() treat the children as already passed, so it
    // plays them back from there.
    seqPrev_ = duration;
    return;
  }
  if (loopType != LoopType::Yoyo) {
    // Restart (and Incremental, which a sequence plays as Restart): children back to their starts.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (it->tween == 0 || it->start > seqPrev_) continue;
      if (TweenCore* child = system_.Find(it->tween)) child->GotoBackward(0.0);
    }
  }
  // Below zero, so that a callback placed at 0 still falls inside the first step's range.
  seqPrev_ = -1.0;
}

void TweenCore::ApplyLeg(int leg, double local, bool forward) {
  const bool backwardsLeg = loopType == LoopType::Yoyo && (leg % 2) == 1;
  if (isSequence_) {
    const double s = backwardsLeg ? duration - local : local;
    SequenceGoto(s, forward && !backwardsLeg);
    return;
  }
  if (!plugin_) return;
  if (!plugin_->Alive()) {
    system_.KillById(id_, false);
    return;
  }
  float t = duration > 0.0f ? static_cast<float>(local / duration) : 1.0f;
  if (backwardsLeg) t = 1.0f - t;
  // With incremental loops, start 0, end 10, leg 2 and eased 0.5 give 0 + 20 + 5 = 25.
  plugin_->Apply(Eased(t), loopType == LoopType::Incremental ? leg : 0);
}

void TweenCore::SequenceGoto(double s, bool forward) {
  if (forward && s >= seqPrev_) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (Stopped()) return;
      SequenceItem& item = items_[i];
      if (item.tween == 0) {
        // The range leaves out its start and includes its end: a step from 1.0 to 1.5 fires a
        // callback at 1.5, and the next step does not repeat it.
        if (item.start > seqPrev_ && item.start <= s) Fire(item.callback);
      } else if (s >= item.start) {
        if (TweenCore* child = system_.Find(item.tween)) child->Goto(s - item.start);
      }
    }
  } else {
    for (size_t i = items_.size(); i-- > 0;) {
      const SequenceItem& item = items_[i];
      if (item.tween == 0 || item.start > seqPrev_) continue;
      if (TweenCore* child = system_.Find(item.tween)) child->GotoBackward(s > item.start ? s - item.start : 0.0);
    }
  }
  seqPrev_ = s;
}

void TweenCore::Goto(double target) {
  if (Stopped()) return;
  if (complete_ && target >= position_) return;
  position_ = target;
  if (position_ < delay) return;
  if (!started_ && !Startup()) return;

  const double p = position_ - delay;
  int leg = 0;
  double local = 0.0;
  bool finished = false;
  if (duration <= 0.0f) {
    leg = loops > 0 ? loops - 1 : 0;
    finished = true;
  } else {
    // With duration 2 and 3 loops, p = 5 gives leg 2 at local 1. p = 6 gives leg 3, which is past
    // the last, so it becomes leg 2 at its full 2 seconds, finished.
    const double legs = std::floor(p / duration);
    leg = legs > static_cast<double>(std::numeric_limits<int>::max() - 1) ? std::numeric_limits<int>::max() - 1
                                                                          : static_cast<int>(legs);
    local = p - static_cast<double>(leg) * duration;
    if (loops >= 0 && leg >= loops) {
      leg = loops - 1;
      local = duration;
      finished = true;
    }
  }

  if (leg - leg_ > kMaxLegsPerStep) {
    // A jump from leg 0 to 5000 sets leg_ to 4999, so the loop below plays one leg and fires
    // OnStepComplete once for the legs skipped.
    leg_ = leg - 1;
    completedLoops_ = leg_;
    BeginLeg(leg_);
  }
  while (leg_ < leg) {
    ApplyLeg(leg_, duration, true);
    if (Stopped()) return;
    ++completedLoops_;
    Fire(onStepComplete);
    if (Stopped()) return;
    ++leg_;
    BeginLeg(leg_);
  }
  ApplyLeg(leg, local, true);
  if (Stopped()) return;
  Fire(onUpdate);
  if (Stopped()) return;
  if (finished) {
    complete_ = true;
    completedLoops_ = loops > 0 ? loops : 1;
    Fire(onStepComplete);
    if (Stopped()) return;
    Fire(onComplete);
    // A child stays alive after completion so that its sequence can rewind and replay it.
    if (parent_ == 0) system_.KillById(id_, false);
  }
}

void TweenCore::GotoBackward(double target) {
  if (Stopped() || !started_) return;
  position_ = target < 0.0 ? 0.0 : target;
  complete_ = false;
  const double p = position_ - delay;
  if (p <= 0.0 || duration <= 0.0f) {
    leg_ = completedLoops_ = 0;
    if (isSequence_) {
      SequenceGoto(0.0, false);
      seqPrev_ = -1.0;
    } else {
      ApplyLeg(0, 0.0, false);
    }
    return;
  }
  int leg = static_cast<int>(std::floor(p / duration));
  double local = p - static_cast<double>(leg) * duration;
  if (loops >= 0 && leg >= loops) {
    leg = loops - 1;
    local = duration;
  }
  leg_ = completedLoops_ = leg;
  ApplyLeg(leg, local, false);
}

void TweenCore::Update(float scaledDelta, float unscaledDelta) {
  if (paused || killed_ || parent_ != 0) return;
  if (hasOwner && !owner) {
    system_.KillById(id_, false);
    return;
  }
  Goto(position_ + static_cast<double>(unscaled ? unscaledDelta : scaledDelta));
}

void TweenCore::Complete() {
  if (killed_ || complete_) return;
  if (loops < 0) loops = leg_ + 1;  // an endless tween ends with its current leg
  Goto(FullDuration());
}

void TweenCore::Kill() {
  if (killed_) return;
  // Set before the callback, so a kill from inside OnKill returns at once. Fire() would refuse to
  // call it, as the tween already counts as stopped.
  killed_ = true;
  if (onKill) onKill();
}

}  // namespace engine
