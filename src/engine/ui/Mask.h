#pragma once
// Clips its children to its rect: for drawing and for pointer hits.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Mask final : public Component {
 public:
  static void Describe(TypeBuilder<Mask>& type);
  bool GetShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
