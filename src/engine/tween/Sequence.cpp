/*
 * Builds a timeline by placing child tweens and callbacks in the core's item list, sorted by start
 * time. The fluent methods turn "at the end" or "with the last one" into a time and pass it to
 * AddTween or AddCallback, which also update lastItemStart and duration for the next call. When
 * the core is gone they do nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {
namespace {

void InsertSorted(std::vector<TweenCore::SequenceItem>& items, TweenCore::SequenceItem item) {
  // upper_bound places an item after those with an equal start, so items at the same time keep the
  // order in which they were added.
  auto at = std::upper_bound(items.begin(), items.end(), item.start,
                             [](double start, const TweenCore::SequenceItem& other) { return start < other.start; });
  items.insert(at, std::move(item));
}

}  // namespace

bool Sequence::AddTween(double at, const TweenHandle& tween) {
  TweenCore* self = Core();
  if (!self) return false;
  TweenCore* child = TweenSystem::CurrentIfAny()->Find(tween.Id());
  if (!child) {
    Log::Warning("Tween: sequence {} given an inactive tween", id_);
    return false;
  }
  // Adoption comes before any change to the timeline, so a refused child leaves no item behind.
  if (!TweenSystem::CurrentIfAny()->Adopt(*self, *child)) return false;
  if (at < 0.0) at = 0.0;
  TweenCore::SequenceItem item;
  item.start = at;
  item.tween = child->Id();
  InsertSorted(self->Items(), std::move(item));
  self->lastItemStart = at;
  // Only ever grows: a 1 s child inserted at 0.5 into a 2 s sequence leaves it at 2 s.
  self->duration = std::max(self->duration, static_cast<float>(at + child->FullDuration()));
  return true;
}

void Sequence::AddCallback(double at, std::function<void()> callback) {
  TweenCore* self = Core();
  if (!self) return;
  if (self->IsStarted()) {
    Log::Warning("Tween: sequence {} has started; callback not added", id_);
    return;
  }
  if (at < 0.0) at = 0.0;
  TweenCore::SequenceItem item;
  item.start = at;
  item.callback = std::move(callback);
  InsertSorted(self->Items(), std::move(item));
  self->lastItemStart = at;
  self->duration = std::max(self->duration, static_cast<float>(at));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (TweenCore* self = Core()) AddTween(self->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  // lastItemStart belongs to the item added last, not the latest in time: after an Insert at 0.5,
  // Join also starts at 0.5.
  if (TweenCore* self = Core()) AddTween(self->lastItemStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  AddTween(atSeconds, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenCore* self = Core();
  // Adds length but no item: after a 1 s tween and a 0.5 s interval, Append starts at 1.5 while
  // Join still starts at 0. Zero and negative lengths are ignored.
  if (self && !self->IsStarted() && seconds > 0.0f) self->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenCore* self = Core()) AddCallback(self->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  AddCallback(atSeconds, std::move(callback));
  return *this;
}

float Sequence::Duration() const {
  const TweenCore* self = Core();
  return self ? self->duration : 0.0f;
}

}  // namespace engine
