/*
 * Writes the configured sorting order to the object's renderer on waking, so later changes to the
 * field have no effect; an object without a renderer is left alone.
 */
#include "Environment/SortingOrderModifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/Renderer.h"

namespace game {

void SortingOrderModifier::Awake() {
  if (auto* renderer = GetGameObject().GetComponent<engine::Renderer>()) renderer->sortingOrder = sortingOrder;
}

void SortingOrderModifier::Describe(engine::TypeBuilder<SortingOrderModifier>& type) {
  type.Field("sortingOrder", &SortingOrderModifier::sortingOrder);
}

}  // namespace game
