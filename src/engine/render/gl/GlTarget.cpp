/*
 * Builds an offscreen framebuffer in the constructor, clears it, and moves blocks of its pixels to
 * and from memory. The two kinds attach different storage but share the completeness check and the
 * clear at the end. Making a target can change the bound framebuffer, viewport, scissor test and
 * depth mask, so callers bind and set up their own state afterwards.
 */
#include "engine/render/gl/GlTarget.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {
// Acts on the texture bound at the time, so the caller binds first.
void Sampling(GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Effect passes sample past the border: the edge repeats rather than the far side wrapping in.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

GlTarget::GlTarget(int width, int height, Kind kind) : width_(width), height_(height), kind_(kind) {
  glGenFramebuffers(1, &framebuffer_);
  if (kind == Kind::Depth) {
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, width, height);
    // ES 3.0 does not filter 24-bit depth: sampled texel by texel.
    Sampling(GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // With no colour attachment, drawing and reading colour are switched off; both settings belong
    // to the framebuffer bound just above.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  } else {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    Sampling(GL_LINEAR);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  // Both branches leave the new framebuffer bound, which is the one checked and cleared here.
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete_) {
    // A new target reads as black (a depth target as far everywhere), as a created render texture does.
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so settings left from earlier drawing
    // could leave parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
}

GlTarget::~GlTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteTextures(1, &color_);
  if (depthTexture_) glDeleteTextures(1, &depthTexture_);
}

void GlTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void GlTarget::ReadRgba(int x, int y, int w, int h, unsigned char* out) const {
  Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

// Rebinds GL_TEXTURE_2D on the active unit. The block must lie inside the texture, whose storage
// is fixed.
void GlTarget::WriteRgba(int x, int y, int w, int h, const unsigned char* rgba) const {
  glBindTexture(GL_TEXTURE_2D, color_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace engine
