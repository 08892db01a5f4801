#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Groups
// multiply down the hierarchy until one that ignores its parents.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
 public:
  static void Describe(TypeBuilder<CanvasGroup>& type);
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
  bool GetInteractable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool GetBlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool GetIgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // Combined over the enabled groups on `object` and above.
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
