#pragma once
// A Sequence that runs its children in a fresh random order each run, seeded
// as RandomOrder describes.

#include "engine/ai/RandomOrder.h"
#include "engine/ai/Sequence.h"

namespace engine {

class RandomSequence final : public RandomOrder<Sequence> {};

}  // namespace engine
