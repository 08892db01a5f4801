#pragma once
// Runs every tween of one world, once per frame after LateUpdate
// (OnAfterLateUpdate, before the UI lays out), with the frame's scaled delta,
// or the unscaled delta for tweens set to SetUpdate(true). At time scale 0
// scaled tweens hold still.
//
// Tweens live here and are reached only through TweenHandle ids, so a handle
// never dangles: after completion or kill it reads as inactive. Tweens made
// while the tweens update (in a callback) start moving next frame.

#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class World;

class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;

  static constexpr int kOrder = 0;
  int Order() const override { return kOrder; }
  void OnAfterLateUpdate() override;

  // The system of the current world, created on first use; null without a world.
  static TweenSystem* Current();
  // Without creating it.
  static TweenSystem* CurrentIfAny();

  TweenCore& Create(std::unique_ptr<TweenPlugin> plugin, float duration, bool isSequence = false);
  // Live (not killed) tween by id, nested ones included; null otherwise.
  TweenCore* Find(uint64_t id);
  const TweenCore* Find(uint64_t id) const;

  // Kills one tween (and the children of a sequence); with `complete` it first jumps to the end.
  void KillById(uint64_t id, bool complete);
  void CompleteById(uint64_t id);
  // Tweens whose target is `target`, or, for a GameObject, one of its components. Returns how many.
  int KillTarget(const Object& target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object& target) const;
  // Top-level tweens and sequences that are alive.
  size_t ActiveCount() const;

  // Sequences take over a top-level tween as a child.
  bool Adopt(TweenCore& sequence, TweenCore& child);

 private:
  class Busy;
  bool Matches(const TweenCore& core, const Object& target) const;
  void Sweep();

  World& world_;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<TweenCore>> tweens_;
  std::vector<uint64_t> order_;  // top-level tweens in creation order
  int busy_ = 0;
  bool sweepNeeded_ = false;
};

}  // namespace engine
