#pragma once
// A Sequence that runs its children in a fresh random order each run; seeded
// like RandomSelector.

#include "engine/ai/Sequence.h"
#include "engine/math/RandomSource.h"

namespace engine {

class RandomSequence : public Sequence {
 public:
  int seed = 0;
  bool useSeed = false;

  void OnAwake() override;

 protected:
  void ChooseOrder(std::vector<size_t>& order) override;

 private:
  RandomSource random_;
};

}  // namespace engine
