#pragma once
// A Selector that tries its children in a fresh random order each run,
// seeded as RandomOrder describes.

#include "engine/ai/RandomOrder.h"
#include "engine/ai/Selector.h"

namespace engine {

class RandomSelector final : public RandomOrder<Selector> {};

}  // namespace engine
