/*
 * Combines the enabled groups on an object and its ancestors afresh on each query, multiplying
 * alphas and and-ing flags, so an object without groups is opaque, interactable and blocks
 * raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace engine {
namespace {

// The stop flag is tested only after the whole object is visited, so a group that ignores its
// parents still counts, as do the others beside it. A child at 0.5 under a parent at 0.5 yields
// 0.25, or 0.5 if the child ignores parents. A disabled group is skipped together with its ignore
// flag.
template <class F>
void ForEachGroup(const GameObject& object, F visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
    bool stop = false;
    for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
      if (!g->IsEnabled()) continue;
      visit(*g);
      if (g->GetIgnoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
  return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.interactable_; });
  return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts_; });
  return result;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
  type.Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
      .Operation("SetAlpha", &CanvasGroup::SetAlpha)
      .Operation("SetInteractable", &CanvasGroup::SetInteractable)
      .Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace engine
