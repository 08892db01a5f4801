#pragma once
// Height in pixels of the on-screen keyboard: the screen height minus the
// height of the app's visible display frame; 0 when the metrics are unknown.

namespace game {

struct SoftwareKeyboardArea {
  static int Height();
};

}  // namespace game
