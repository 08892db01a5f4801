#pragma once
// The drawing back end as the cameras see it. Headless runs have none and
// cameras only keep state; once one is installed (Camera::SetDrawer) every
// camera render also draws its view into the destination's pixels, and the
// end of the cameras' pass draws the screen overlays.

#include "engine/math/Rect.h"

namespace engine {

class Camera;
class RenderTexture;

class ICameraDrawer {
 public:
  virtual ~ICameraDrawer() = default;
  // Draws what `camera` sees into the pixel rect of `destination`: the
  // camera's rect of its target texture or the screen, or the whole of the
  // picture its image effects start from.
  virtual void DrawCamera(Camera& camera, RenderTexture& destination, const Rect& pixelRect) = 0;
  // After every camera of the frame: what lies over the screen (overlay canvases).
  virtual void DrawScreenOverlays(RenderTexture& screen) = 0;
};

}  // namespace engine
