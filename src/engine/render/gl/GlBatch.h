#pragma once
// Unlit coloured (optionally textured) triangles streamed to the GPU: the
// UI, particles, trails and lines. Vertices gather until the state changes
// (matrix, texture, clip) or Flush, then go out in one draw.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <vector>

namespace engine {

class GlProgram;

struct BatchVertex {
  float x, y, z;
  float r, g, b, a;
  float u, v;
};

class GlBatch {
 public:
  explicit GlBatch(const GlProgram& program);
  ~GlBatch();
  GlBatch(const GlBatch&) = delete;
  GlBatch& operator=(const GlBatch&) = delete;

  // clip: xMin, yMin, xMax, yMax in the vertices' own x/y; fragments outside are dropped.
  // alphaTexture: the texture's red channel is coverage (glyphs) rather than colour.
  void SetState(const Matrix4x4& matrix, unsigned texture, bool alphaTexture, const Vector4& clip);
  void Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
  // Corners in order around the quad.
  void Quad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
  void Flush();
  int DrawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

  static Vector4 NoClip() { return {-1e30f, -1e30f, 1e30f, 1e30f}; }

 private:
  const GlProgram& program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  std::vector<BatchVertex> vertices_;
  Matrix4x4 matrix_ = Matrix4x4::Identity();
  unsigned texture_ = 0;
  bool alphaTexture_ = false;
  Vector4 clip_ = NoClip();
  int drawCalls_ = 0;
};

}  // namespace engine
