/*
 * Shuffles the order in place from the last slot down; fewer than two entries draw no random
 * number.
 */
#include "engine/ai/RandomOrder.h"

#include <utility>

namespace engine {

void ShuffleOrder(std::vector<size_t>& order, RandomSource& random) {
  for (size_t i = order.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(i)));
    std::swap(order[i - 1], order[j]);
  }
}

}  // namespace engine
