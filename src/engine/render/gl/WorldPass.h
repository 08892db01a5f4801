#pragma once
// The 3D part of a camera's view: mesh renderers (their mesh, or their local
// bounds as a box when they have none), skinned renderers as their bounds'
// box, particles as camera-facing quads, trails and lines as camera-facing
// strips. Objects on layers outside the camera's culling mask, and those
// whose bounds lie outside the view, are skipped. Opaque objects first
// (render queue, then near to far), then the transparent ones (render queue,
// sorting order, far to near), then particles, trails and lines.

#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
struct GlDrawContext;

class WorldPass {
 public:
  explicit WorldPass(GlDrawContext& context) : context_(context) {}
  // viewProjection: the camera's, with the tile's adjustment when drawn in pieces.
  void Draw(const Camera& camera, const Matrix4x4& viewProjection);

 private:
  GlDrawContext& context_;
};

}  // namespace engine
