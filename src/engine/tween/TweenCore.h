#pragma once
// The state of one tween or sequence, owned by the TweenSystem and reached
// from game code only through TweenHandle ids. Time runs in "positions":
// seconds since the tween was created (its delay first, then its legs).

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class TweenSystem;

class TweenCore {
 public:
  struct SequenceItem {
    double start = 0.0;
    uint64_t tween = 0;  // 0 for a callback
    std::function<void()> callback;
  };

  TweenCore(TweenSystem& system, uint64_t id, std::unique_ptr<TweenPlugin> plugin, float duration, bool isSequence);

  uint64_t Id() const { return id_; }
  bool IsSequence() const { return isSequence_; }
  bool IsKilled() const { return killed_; }
  bool IsComplete() const { return complete_; }
  bool IsStarted() const { return started_; }
  bool IsNested() const { return parent_ != 0; }
  uint64_t Parent() const { return parent_; }
  void SetParent(uint64_t parent) { parent_ = parent; }

  // Plays to `position` (seconds since creation), firing the callbacks passed on the way.
  void Goto(double position);
  // Moves back without callbacks (sequences going backwards or rewinding).
  void GotoBackward(double position);
  void Update(float scaledDelta, float unscaledDelta);
  void Complete();
  void Kill();

  // Delay plus every leg; infinity for endless loops.
  double FullDuration() const;
  double Position() const { return position_; }
  int CompletedLoops() const { return completedLoops_; }

  // Settings (also changed through handles).
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::optional<AnimationCurve> curve;  // replaces `ease` when set
  bool unscaled = false;
  bool paused = false;
  Ref<Object> target;
  Ref<Object> owner;
  bool hasOwner = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onKill;

  TweenPlugin* Plugin() const { return plugin_.get(); }
  std::vector<SequenceItem>& Items() { return items_; }
  // Where the next Join goes.
  double lastItemStart = 0.0;

 private:
  bool Startup();
  bool Stopped() const;
  float Eased(float t) const;
  // Writes the value of `leg` at `local` seconds into the leg.
  void ApplyLeg(int leg, double local, bool forward);
  void BeginLeg(int leg);
  void SequenceGoto(double s, bool forward);
  void Fire(const std::function<void()>& callback);

  TweenSystem& system_;
  uint64_t id_;
  uint64_t parent_ = 0;
  std::unique_ptr<TweenPlugin> plugin_;
  bool isSequence_;
  std::vector<SequenceItem> items_;

  double position_ = 0.0;
  int leg_ = 0;
  int completedLoops_ = 0;
  double seqPrev_ = -1.0;  // sequence time reached in the current leg; -1 before its start
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
};

}  // namespace engine
