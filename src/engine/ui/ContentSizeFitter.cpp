/*
 * Measures the content through LayoutUtility and resizes the rect to match, one axis at a time,
 * while the enable hooks tell the UISystem that a layout controller came or went.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ContentSizeFitter::Apply() {
  RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // Skips the write when the size already matches, so a settled rect is left alone.
  auto fit = [&](FitMode mode, RectAxis axis) {
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    if (rect->GetRect().size()[static_cast<int>(axis)] != size) rect->SetSizeWithCurrentAnchors(axis, size);
  };
  // Width goes first, so a height that depends on the width is measured against the new one.
  fit(horizontalFit, RectAxis::Horizontal);
  fit(verticalFit, RectAxis::Vertical);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::OnEnable() { World::Current().GetOrAddSystem<UISystem>().LayoutControllerEnabled(); }

void ContentSizeFitter::OnDisable() {
  if (UISystem* ui = World::Current().GetSystem<UISystem>()) ui->LayoutControllerDisabled();
}

}  // namespace engine
