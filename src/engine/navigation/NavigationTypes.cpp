#include "engine/navigation/NavigationTypes.h"

namespace engine {

// Filled in once the type registry exists (see docs/areas/navigation.md).
void RegisterNavigationTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
