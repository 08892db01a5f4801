#pragma once
// A Selector that tries its children in a fresh random order each run. With
// `useSeed` the order comes from its own generator seeded with `seed`, so a
// tree replays the same choices; otherwise from the engine's random source.

#include "engine/ai/Selector.h"
#include "engine/math/RandomSource.h"

namespace engine {

class RandomSelector : public Selector {
 public:
  int seed = 0;
  bool useSeed = false;

  void OnAwake() override;

 protected:
  void ChooseOrder(std::vector<size_t>& order) override;

 private:
  RandomSource random_;
};

// Fisher-Yates shuffle from `random`, shared by the random composites.
void ShuffleOrder(std::vector<size_t>& order, RandomSource& random);

}  // namespace engine
