#pragma once
// Implemented by components that take clip events by operation name. The
// animator offers each event to every such component on its object.

#include "engine/animation/AnimationEvent.h"

namespace engine {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // True when this component knows `event.functionName` (and ran it).
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
