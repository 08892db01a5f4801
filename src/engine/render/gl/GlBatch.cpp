/*
 * Gathers triangles in a CPU vector and sends them as one draw when the state changes or the
 * caller flushes. SetState comes before the triangles it applies to: it draws what was gathered
 * under the old state, then stores the new one, which Flush later hands to the shader. Destruction
 * draws nothing, so a sequence has to end with Flush.
 */
#include "engine/render/gl/GlBatch.h"

#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

GlBatch::GlBatch(const GlProgram& program) : program_(program) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, r)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, u)));
  // The vertex array now remembers the attribute layout and its buffer, so Flush only has to bind
  // it to draw.
  glBindVertexArray(0);
}

GlBatch::~GlBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlBatch::SetState(const Matrix4x4& matrix, unsigned texture, bool alphaTexture, const Vector4& clip) {
  // With nothing gathered, Flush returns at once and the state is simply replaced, without an
  // empty draw.
  if (!vertices_.empty() && matrix == matrix_ && texture == texture_ && alphaTexture == alphaTexture_ &&
      clip == clip_) {
    return;
  }
  Flush();
  matrix_ = matrix;
  texture_ = texture;
  alphaTexture_ = alphaTexture;
  clip_ = clip;
}

void GlBatch::Triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void GlBatch::Quad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d) {
  // The quad is cut along the a-c diagonal, six vertices in all, which fits convex quads.
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void GlBatch::Flush() {
  if (vertices_.empty()) return;
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, matrix_.Data());
  glUniform4f(program_.Uniform("uClip"), clip_.x, clip_.y, clip_.z, clip_.w);
  glUniform1i(program_.Uniform("uAlphaTexture"), alphaTexture_ ? 1 : 0);
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Specifying the whole store again lets the driver hand out fresh memory while an earlier draw
  // may still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
  ++drawCalls_;
}

}  // namespace engine
