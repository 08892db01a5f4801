/*
 * Creates the shared RandomSource on first use, seeded with 0.
 */
#include "engine/math/Random.h"

namespace engine {

RandomSource& Random::Global() {
  static RandomSource source;
  return source;
}

}  // namespace engine
