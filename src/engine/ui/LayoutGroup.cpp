/*
 * Gives layout groups their shared link to the UI system and their way of placing a child.
 * Enabling and disabling report to UISystem in pairs.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* LayoutGroup::OwnRect() const { return GetGameObject().GetComponent<RectTransform>(); }

void LayoutGroup::Place(RectTransform& child, RectAxis axis, float inset, float size) {
  // Vertical insets run down from the top edge, so a column starts at the top.
  child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, inset, size);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
  type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::OnEnable() { World::Current().GetOrAddSystem<UISystem>().LayoutControllerEnabled(); }

void LayoutGroup::OnDisable() {
  // Looks the system up without creating it, as it may be absent here.
  if (UISystem* ui = World::Current().GetSystem<UISystem>()) ui->LayoutControllerDisabled();
}

}  // namespace engine
