#pragma once
// Hears when a watched transform's world pose may have changed: it, or an
// ancestor, was moved, turned, scaled or re-parented. An engine area that keeps
// its own copy of world poses (physics) watches the transforms it copied and so
// revisits only those that moved, not every one it holds.
//
// The call comes when the transform's cached world pose goes stale, so a
// transform that nobody reads is reported once however often it moves: a
// watcher that wants the next change must read the pose (GetPosition,
// GetRotation, LocalToWorldMatrix) of each transform it was told of.

#include <cstdint>

namespace engine {

class TransformWatcher {
 public:
  virtual ~TransformWatcher() = default;
  // `watchId` is the one the watcher gave with Transform::SetWatcher. Must not
  // change any transform.
  virtual void WorldPoseChanged(uint32_t watchId) = 0;
};

}  // namespace engine
