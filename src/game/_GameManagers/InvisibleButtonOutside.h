#pragma once
// The hidden button that hides the HUD for recording and brings it back.
// It only exists when the build starts with the HUD hidden (CreativeBuild).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Image.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class InvisibleButtonOutside final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<InvisibleButtonOutside>& type);
  std::vector<engine::Ref<engine::GameObject>> rootObjects;  // whose UI is hidden
  engine::Ref<engine::Image> skill_arrow;                    // the aim arrow
  engine::Ref<engine::GameObject> jumpButton;                // the normal jump button
  engine::Ref<engine::GameObject> i_jumpButton;              // the jump button kept while hidden
  bool isOn = false;                                         // true while the HUD is hidden
  // Alphas below (or above) 1 seen before the first hide, keyed "<root index> <image index>".
  std::map<std::string, float> originAlpha;
  bool isFirstPress = true;

  void Start() override;
  // Hides the HUD, or restores it when it is hidden.
  void ButtonPress();

  static std::string AlphaKey(size_t root, size_t image);
};

}  // namespace game
