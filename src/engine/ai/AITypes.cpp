#include "engine/ai/AITypes.h"

namespace engine {

// Filled in once the type registry exists (see docs/areas/ai.md).
void RegisterAITypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
