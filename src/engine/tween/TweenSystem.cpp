/*
 * Owns the tweens of a world, advances the top-level ones each frame and carries out kills and
 * completions. Killing only marks a tween: Find() hides it from then on, and Sweep() frees it when
 * the outermost Busy scope ends. That lets callbacks kill or create tweens while a loop or a
 * TweenCore method is still running. tweens_ holds nested tweens too, while order_ lists those the
 * frame update drives itself.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Callbacks may kill or create tweens at any depth; storage is only reclaimed
// once the outermost operation has returned.
class TweenSystem::Busy {
 public:
  explicit Busy(TweenSystem& system) : system_(system) { ++system_.busy_; }
  // An inner scope leaves the count above zero, so a KillById() called during the frame update
  // does not free the tween that is being updated.
  ~Busy() {
    if (--system_.busy_ == 0 && system_.sweepNeeded_) system_.Sweep();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenSystem& system_;
};

TweenSystem::TweenSystem(World& world) : world_(world) {}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetOrAddSystem<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::CurrentIfAny() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<TweenSystem>() : nullptr;
}

TweenCore& TweenSystem::Create(std::unique_ptr<TweenPlugin> plugin, float duration, bool isSequence) {
  // Ids start at 1, which leaves 0 free to mean no tween in handles, parents and sequence items.
  const uint64_t id = nextId_++;
  auto core = std::make_unique<TweenCore>(*this, id, std::move(plugin), duration, isSequence);
  TweenCore& ref = *core;
  tweens_.emplace(id, std::move(core));
  order_.push_back(id);
  return ref;
}

TweenCore* TweenSystem::Find(uint64_t id) {
  auto it = tweens_.find(id);
  return it == tweens_.end() || it->second->IsKilled() ? nullptr : it->second.get();
}

const TweenCore* TweenSystem::Find(uint64_t id) const {
  auto it = tweens_.find(id);
  return it == tweens_.end() || it->second->IsKilled() ? nullptr : it->second.get();
}

void TweenSystem::OnAfterLateUpdate() {
  Busy busy(*this);
  const TimeState& time = world_.GetTime();
  // Callbacks can append to order_ or, through Adopt(), erase from it, so the loop walks a copy. A
  // tween adopted during the pass is still in the copy, but its Update() returns because it has a
  // parent.
  const std::vector<uint64_t> snapshot = order_;
  for (uint64_t id : snapshot) {
    if (TweenCore* core = Find(id)) core->Update(time.frameDeltaTime, time.unscaledDeltaTime);
  }
}

void TweenSystem::KillById(uint64_t id, bool complete) {
  Busy busy(*this);
  TweenCore* core = Find(id);
  if (!core) return;
  if (complete && !core->IsComplete()) {
    core->Complete();  // a completed top-level tween kills itself
    // Looked up again because Complete() and its callbacks may already have killed the tween.
    core = Find(id);
    if (!core) return;
  }
  if (core->IsSequence()) {
    for (const auto& item : core->Items()) {
      // Children go before their sequence, so their OnKill fires first. They need no completion
      // here, since completing the sequence has already played them.
      if (item.tween != 0) KillById(item.tween, false);
    }
  }
  core->Kill();
  sweepNeeded_ = true;
}

void TweenSystem::CompleteById(uint64_t id) {
  Busy busy(*this);
  TweenCore* core = Find(id);
  if (!core) return;
  core->Complete();
  // Covers a tween that was complete before the call, as when OnComplete itself asks for
  // completion: Complete() then returns early and the kill is left to this line.
  if (Find(id) && !core->IsNested() && core->IsComplete()) KillById(id, false);
}

// A tween on a component matches that component and its GameObject. The reverse does not hold: a
// tween on the GameObject is not found through one of its components.
bool TweenSystem::Matches(const TweenCore& core, const Object& target) const {
  const Object* t = core.target.Get();
  if (!t) return false;
  if (t == &target) return true;
  if (const auto* component = dynamic_cast<const Component*>(t)) {
    return &component->GetGameObject() == &target;
  }
  return false;
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
  Busy busy(*this);
  // Collected first because KillById() runs callbacks that can change order_. Nested tweens are
  // not in order_, so a child is not found by its own target.
  std::vector<uint64_t> hits;
  for (uint64_t id : order_) {
    const TweenCore* core = Find(id);
    if (core && Matches(*core, target)) hits.push_back(id);
  }
  for (uint64_t id : hits) KillById(id, complete);
  return static_cast<int>(hits.size());
}

int TweenSystem::KillAll(bool complete) {
  Busy busy(*this);
  const std::vector<uint64_t> snapshot = order_;
  int count = 0;
  for (uint64_t id : snapshot) {
    // A tween already killed by an earlier one's callback is not counted, and tweens created by
    // callbacks are not in the copy and survive.
    if (Find(id)) {
      KillById(id, complete);
      ++count;
    }
  }
  return count;
}

bool TweenSystem::IsTweening(const Object& target) const {
  for (uint64_t id : order_) {
    const TweenCore* core = Find(id);
    if (core && Matches(*core, target)) return true;
  }
  return false;
}

size_t TweenSystem::ActiveCount() const {
  size_t count = 0;
  for (uint64_t id : order_) {
    if (Find(id)) ++count;
  }
  return count;
}

bool TweenSystem::Adopt(TweenCore& sequence, TweenCore& child) {
  // The position test catches a tween still in its delay: after one 0.02 second frame of a 1
  // second delay it has not started, but its time has begun to run.
  if (&sequence == &child || child.IsNested() || child.IsStarted() || child.Position() > 0.0) {
    Log::Warning("Tween: tween {} cannot join sequence {} (already started, nested or the sequence itself)", child.Id(),
                 sequence.Id());
    return false;
  }
  if (sequence.IsStarted()) {
    Log::Warning("Tween: sequence {} has started; tween {} not added", sequence.Id(), child.Id());
    return false;
  }
  if (child.loops < 0) {
    Log::Warning("Tween: endless loops of tween {} inside sequence {} play once", child.Id(), sequence.Id());
    child.loops = 1;
  }
  child.SetParent(sequence.Id());
  // The child stays in tweens_, so its handle keeps working, but from here on its sequence moves
  // it.
  order_.erase(std::remove(order_.begin(), order_.end(), child.Id()), order_.end());
  return true;
}

void TweenSystem::Sweep() {
  sweepNeeded_ = false;
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    it = it->second->IsKilled() ? tweens_.erase(it) : std::next(it);
  }
  order_.erase(std::remove_if(order_.begin(), order_.end(), [this](uint64_t id) { return !tweens_.count(id); }),
               order_.end());
}

}  // namespace engine
