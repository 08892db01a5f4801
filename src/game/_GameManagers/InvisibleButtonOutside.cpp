/*
 * Toggles the HUD under a list of root objects. Images are hidden through their alpha and texts
 * through their enabled flag, while the arrow and the two jump buttons are switched directly. The
 * first press records unusual alphas before anything is changed, and later presses restore from
 * that record. The hide flag on CreativeBuild decides whether the button is active at start, and
 * each press writes it back.
 */
#include "_GameManagers/InvisibleButtonOutside.h"

#include "_GameManagers/CreativeBuild.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

bool HideUIOutside() {
  CreativeBuild* build = CreativeBuild::instance.Get();
  return build && build->isHideUIOutside;
}

// Inactive panels are included: their images keep the same index whether or
// not they are shown, so a recorded alpha always goes back to its own image,
// and a panel opened while the HUD is hidden stays hidden.
template <class T>
std::vector<T*> UiUnder(const engine::Ref<engine::GameObject>& root) {
  // An empty root yields an empty list instead of being dropped from rootObjects, so the later
  // roots keep their index and their alpha keys.
  engine::GameObject* go = root.Get();
  if (!go) return {};
  return go->GetComponentsInChildren<T>(true);
}

}  // namespace

// The space keeps pairs apart: root 1, image 12 gives "1 12" and root 11, image 2 gives "11 2",
// where plain joining would give "112" for both.
std::string InvisibleButtonOutside::AlphaKey(size_t root, size_t image) {
  return std::to_string(root) + " " + std::to_string(image);
}

void InvisibleButtonOutside::Start() { GetGameObject().SetActive(HideUIOutside()); }

void InvisibleButtonOutside::ButtonPress() {
  if (isFirstPress) {
    isFirstPress = false;
    if (HideUIOutside()) {
      for (size_t k = 0; k < rootObjects.size(); ++k) {
        const std::vector<engine::Image*> images = UiUnder<engine::Image>(rootObjects[k]);
        for (size_t i = 0; i < images.size(); ++i) {
          const float alpha = images[i]->GetColor().a;
          // Must run before the loop below sets alphas to 0, and only once, or a later press would
          // record the hidden 0 as the original. An alpha of 1 is left out because restoring falls
          // back to 1.
          if (alpha != 1.0f) originAlpha[AlphaKey(k, i)] = alpha;
        }
      }
    }
  }

  const bool shown = isOn;  // the press restores what was hidden, or hides what was shown
  if (engine::Image* arrow = skill_arrow.Get()) arrow->SetEnabled(shown);
  if (engine::GameObject* jump = jumpButton.Get()) jump->SetActive(shown);
  if (engine::GameObject* hiddenJump = i_jumpButton.Get()) hiddenJump->SetActive(!shown);

  for (size_t k = 0; k < rootObjects.size(); ++k) {
    const std::vector<engine::Image*> images = UiUnder<engine::Image>(rootObjects[k]);
    for (size_t i = 0; i < images.size(); ++i) {
      // Only alpha changes, so the tint survives. An image at 0.5 goes to 0 on the first press and
      // back to 0.5 on the second.
      engine::Color color = images[i]->GetColor();
      if (shown) {
        const auto recorded = originAlpha.find(AlphaKey(k, i));
        color.a = recorded != originAlpha.end() ? recorded->second : 1.0f;
      } else {
        color.a = 0.0f;
      }
      images[i]->SetColor(color);
    }
    for (engine::Text* text : UiUnder<engine::Text>(rootObjects[k])) text->SetEnabled(shown);
  }

  isOn = !shown;
  if (CreativeBuild* build = CreativeBuild::instance.Get()) build->isHideUIOutside = !shown;
}

void InvisibleButtonOutside::Describe(engine::TypeBuilder<InvisibleButtonOutside>& type) {
  type.Field("rootObjects", &InvisibleButtonOutside::rootObjects)
      .Field("skill_arrow", &InvisibleButtonOutside::skill_arrow)
      .Field("jumpButton", &InvisibleButtonOutside::jumpButton)
      .Field("i_jumpButton", &InvisibleButtonOutside::i_jumpButton)
      .Field("isOn", &InvisibleButtonOutside::isOn)
      .Field("isFirstPress", &InvisibleButtonOutside::isFirstPress)
      .Operation("ButtonPress", &InvisibleButtonOutside::ButtonPress);
}

}  // namespace game
