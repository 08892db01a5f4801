#pragma once
// Clips its children to its rect: for drawing and for pointer hits.

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Mask final : public Component {
 public:
  bool GetShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);  // designer fields are the stored values
  bool showMaskGraphic_ = true;
};

}  // namespace engine
