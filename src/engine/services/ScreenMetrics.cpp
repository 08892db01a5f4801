/*
 * Stores the screen settings and corrects incoming values before the getters can return them.
 * Apply puts the previous size or density back when the new one is unusable, and SetSize and
 * SetDpi go through it with a modified copy. Apart from the orientation, every change ends in
 * ClipToScreen, which fits the safe area and visible frame to the current size. Clipping
 * overwrites the stored values, so enlarging the screen later does not restore what a smaller size
 * cut off.
 */
#include "engine/services/ScreenMetrics.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Here settings_ still holds the struct defaults, so a refused size falls back to 1080x2400 and a
// refused density to 420.
ScreenMetrics::ScreenMetrics(const ScreenSettings& settings) { Apply(settings); }

int ScreenMetrics::SoftKeyboardHeight() const { return std::max(0, settings_.height - settings_.visibleFrameHeight); }

void ScreenMetrics::Apply(const ScreenSettings& settings) {
  const ScreenSettings previous = settings_;
  settings_ = settings;
  // Width and height are kept or refused as a pair: 0x500 restores both old values, never a mix.
  if (settings_.width <= 0 || settings_.height <= 0) {
    Log::Warning("ScreenMetrics: screen size {}x{} refused; keeping {}x{}", settings.width, settings.height,
                 previous.width, previous.height);
    settings_.width = previous.width;
    settings_.height = previous.height;
  }
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(settings_.dpi > 0.0f) || !std::isfinite(settings_.dpi)) {
    Log::Warning("ScreenMetrics: dpi {} refused; keeping {}", settings.dpi, previous.dpi);
    settings_.dpi = previous.dpi;
  }
  // Must come last, because it clips against the size settled above.
  ClipToScreen();
}

void ScreenMetrics::SetSize(int width, int height) {
  ScreenSettings next = settings_;
  next.width = width;
  next.height = height;
  Apply(next);
}

void ScreenMetrics::SetDpi(float dpi) {
  ScreenSettings next = settings_;
  next.dpi = dpi;
  Apply(next);
}

void ScreenMetrics::SetSafeArea(const PixelRect& safeArea) {
  settings_.safeArea = safeArea;
  ClipToScreen();
}

void ScreenMetrics::SetVisibleFrameHeight(int height) {
  settings_.visibleFrameHeight = height;
  ClipToScreen();
}

void ScreenMetrics::ClipToScreen() {
  const float w = static_cast<float>(settings_.width);
  const float h = static_cast<float>(settings_.height);
  PixelRect& r = settings_.safeArea;
  const PixelRect asked = r;
  const float x0 = std::clamp(std::isfinite(r.x) ? r.x : 0.0f, 0.0f, w);
  const float y0 = std::clamp(std::isfinite(r.y) ? r.y : 0.0f, 0.0f, h);
  // Works on edges, with x0 as the lower bound, so the width cannot turn negative. On a 1080 px
  // wide screen, x = -10 with width 100 gives edges 0 and 90, hence width 90.
  const float x1 = std::clamp(std::isfinite(r.x + r.width) ? r.x + r.width : w, x0, w);
  const float y1 = std::clamp(std::isfinite(r.y + r.height) ? r.y + r.height : h, y0, h);
  r = PixelRect{x0, y0, x1 - x0, y1 - y0};
  if (!(r == asked)) {
    Log::Warning("ScreenMetrics: safe area ({}, {}, {}, {}) clipped to the {}x{} screen", asked.x, asked.y, asked.width,
                 asked.height, settings_.width, settings_.height);
  }
  const int visible = std::clamp(settings_.visibleFrameHeight, 0, settings_.height);
  if (visible != settings_.visibleFrameHeight) {
    Log::Warning("ScreenMetrics: visible frame height {} clipped to {}", settings_.visibleFrameHeight, visible);
    settings_.visibleFrameHeight = visible;
  }
}

}  // namespace engine
