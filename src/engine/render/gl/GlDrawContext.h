#pragma once
// What the drawing passes share: programs, the batch, GPU caches, the font,
// the depth captures drawn so far, and the counters a frame's report reads.

#include "engine/math/Matrix4x4.h"

#include <functional>

namespace engine {

class FontAtlas;
class GlBatch;
class GlMeshCache;
class GlProgram;
class GlTextureCache;
class Texture;

struct GlDrawContext {
  // A depth texture as the camera that drew it saw the world.
  struct DepthCapture {
    unsigned texture = 0;
    Matrix4x4 viewProjection;
    float depthA = 0.0f;  // clip z = depthA * view depth + depthB (clip w = view depth)
    float depthB = 0.0f;
  };
  const GlProgram* lit = nullptr;        // meshes: one directional light, colour x texture, alpha cut-off
  const GlProgram* water = nullptr;      // the "Water" shader: tint and foam by the depth below
  const GlProgram* depthOnly = nullptr;  // depth targets: position only, no shading
  const GlProgram* unlit = nullptr;      // the batch's program
  GlBatch* batch = nullptr;
  GlMeshCache* meshes = nullptr;
  GlTextureCache* textures = nullptr;
  FontAtlas* font = nullptr;  // null: texts are not drawn (reported once)
  // The drawn depth capture a material's texture is, if it is one (else false).
  std::function<bool(const Texture* texture, DepthCapture& out)> depthCaptureOf;
  int meshDraws = 0;
  int culled = 0;
};

}  // namespace engine
