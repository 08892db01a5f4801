#pragma once
// A composite (Selector or Sequence) that takes its children in a fresh
// random order each run. With `useSeed` the order comes from its own
// generator seeded with `seed`, so a tree replays the same choices; otherwise
// from the engine's random source.

#include "engine/math/Random.h"
#include "engine/math/RandomSource.h"

#include <cstddef>
#include <vector>

namespace engine {

// Fisher-Yates shuffle from `random`.
void ShuffleOrder(std::vector<size_t>& order, RandomSource& random);

template <class TComposite>
class RandomOrder : public TComposite {
 public:
  int seed = 0;
  bool useSeed = false;

  void OnAwake() override {
    if (useSeed) random_.InitState(seed);
  }

 protected:
  void ChooseOrder(std::vector<size_t>& order) override { ShuffleOrder(order, useSeed ? random_ : Random::Global()); }

 private:
  RandomSource random_;
};

}  // namespace engine
