#pragma once
// The 3D part of a camera's view: mesh renderers (their mesh, or their local
// bounds as a box when they have none), skinned renderers as their bounds'
// box, particles as camera-facing quads, trails and lines as camera-facing
// strips. Objects on layers outside the camera's culling mask, and those
// whose bounds lie outside the view, are skipped. Opaque objects first
// (render queue, then near to far), then the transparent ones (render queue,
// sorting order, far to near), then particles, trails and lines.
//
// Into a depth target only the opaque and cut-out meshes are drawn, for
// their depth. A mesh whose material has the "Water" shader and a drawn
// depth capture as "_CameraDepthTexture" is tinted by how far below its
// surface the capture saw something (see MaterialAsset).

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/gl/GlDrawContext.h"

namespace engine {

class Camera;
class Material;
struct GlMesh;

class WorldPass {
 public:
  explicit WorldPass(GlDrawContext& context) : context_(context) {}
  // viewProjection: the camera's, with the tile's adjustment when drawn in pieces.
  void Draw(const Camera& camera, const Matrix4x4& viewProjection, bool depthOnly = false);

 private:
  void DrawWater(const GlMesh& mesh, const Matrix4x4& model, const Material& material, const Matrix4x4& mvp,
                 const float* normal, const GlDrawContext::DepthCapture& below);
  GlDrawContext& context_;
  // The frame's light, for the passes drawn with programs of their own.
  Vector3 toLight_;
  Color lightColor_;
  float ambient_ = 0.35f;
};

}  // namespace engine
