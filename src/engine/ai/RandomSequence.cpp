/*
 * Shuffles a sequence's children, using its own seeded generator with `useSeed` and the global one
 * otherwise.
 */
#include "engine/ai/RandomSequence.h"

#include "engine/ai/RandomSelector.h"
#include "engine/math/Random.h"

namespace engine {

void RandomSequence::OnAwake() {
  if (useSeed) random_.InitState(seed);
}

void RandomSequence::ChooseOrder(std::vector<size_t>& order) {
  ShuffleOrder(order, useSeed ? random_ : Random::Global());
}

}  // namespace engine
