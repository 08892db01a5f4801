/*
 * Passes a request for immediate layout straight on to UISystem.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/UISystem.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { UISystem::RebuildLayout(root); }

}  // namespace engine
