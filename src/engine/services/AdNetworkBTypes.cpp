#include "engine/services/AdNetworkBTypes.h"

namespace engine {

// Range-checks a plain integer against ad network B's anchor values.
bool IsNetworkBAdPosition(int value) { return value >= 0 && value <= 6; }

}  // namespace engine
