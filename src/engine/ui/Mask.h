#pragma once
// Clips its children to its rect: for drawing and for pointer hits.

#include "engine/core/Component.h"

namespace engine {

class Mask final : public Component {
 public:
  bool GetShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
