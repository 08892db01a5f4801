#pragma once
// The device screen as the UI layout reads it: size, density, orientation, the
// safe area (screen minus notches and rounded corners) and the part of the
// screen left visible above a soft keyboard. The platform layer (or a test)
// writes it; defaults come from services.json. Main thread only.

#include "engine/services/ServiceSettings.h"

namespace engine {

class ScreenMetrics {
 public:
  explicit ScreenMetrics(const ScreenSettings& settings = {});

  int Width() const { return settings_.width; }
  int Height() const { return settings_.height; }
  float Dpi() const { return settings_.dpi; }
  ScreenOrientation Orientation() const { return settings_.orientation; }
  // Pixels, origin bottom-left, y up; always inside the screen.
  PixelRect SafeArea() const { return settings_.safeArea; }
  int VisibleFrameHeight() const { return settings_.visibleFrameHeight; }
  // Screen height minus the visible frame height, never negative.
  int SoftKeyboardHeight() const;
  float DpToPixels(float dp) const { return dp * settings_.dpi / 160.0f; }

  // Invalid values (size or dpi not positive) are refused with a warning; a safe
  // area or visible frame outside the screen is clipped to it with a warning.
  void Apply(const ScreenSettings& settings);
  void SetSize(int width, int height);
  void SetDpi(float dpi);
  void SetOrientation(ScreenOrientation orientation) { settings_.orientation = orientation; }
  void SetSafeArea(const PixelRect& safeArea);
  void SetVisibleFrameHeight(int height);

 private:
  void ClipToScreen();

  ScreenSettings settings_;
};

}  // namespace engine
