/*
 * Opens EGL's surfaceless display, makes an OpenGL ES 3 context on it and records the driver's
 * name and size limits. Create runs the steps in order and turns the first one that fails into an
 * error text, so a returned object holds a context that is already current. The destructor
 * releases the context but leaves the display open.
 */
#include "engine/render/gl/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string EglErrorText(const char* what) {
  // The largest 32-bit code prints as "0x" and eight digits, 11 bytes with the terminator, so 16
  // are enough.
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " (EGL error " + code + ")";
}

bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  // Only whole words between spaces count: a longer name that merely starts with the wanted one is
  // passed over and the search goes on one character later. A null list, which EGL returns when it
  // has no client extensions, counts as empty.
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

}  // namespace

Result<std::unique_ptr<GlContext>> GlContext::Create() {
  using Failure = Result<std::unique_ptr<GlContext>>;
  // Software rasterising unless the caller's environment picked something else.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  // The last argument 0 keeps a value already set. Both variables have to be in place before EGL
  // loads Mesa's driver, which reads them then.
  setenv("GALLIUM_DRIVER", "llvmpipe", 0);
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    return Failure::Failure(
        "OpenGL ES: EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); install Mesa's EGL "
        "(libegl-mesa0) and its drivers (libgl1-mesa-dri)");
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return Failure::Failure("OpenGL ES: EGL lacks eglGetPlatformDisplayEXT");
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    return Failure::Failure(EglErrorText(
        "OpenGL ES: cannot open EGL's surfaceless display; is Mesa's software driver (libgl1-mesa-dri) installed?"));
  }
  auto fail = [display](const std::string& text) {
    eglTerminate(display);
    return Failure::Failure(text);
  };
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglErrorText("OpenGL ES: EGL cannot bind the OpenGL ES API"));
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // If nothing matches, configs stays 0 and the context is created without a config. That is
  // enough here, as no EGL surface is ever attached.
  eglChooseConfig(display, configAttributes, &config, 1, &configs);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context =
      eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return fail(EglErrorText("OpenGL ES: the driver has no OpenGL ES 3.0 context"));
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    return fail(EglErrorText("OpenGL ES: cannot make a surfaceless context current"));
  }
  std::unique_ptr<GlContext> made(new GlContext());
  made->display_ = display;
  made->context_ = context;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  made->renderer_ = name ? name : "unknown";
  GLint renderbuffer = 0;
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // The tightest limit wins: a renderbuffer limit of 16384 with viewport limits of 8192 gives
  // 8192. A query that leaves its zeros in place still yields 1.
  made->maxTargetSize_ = std::max(1, std::min({renderbuffer, viewport[0], viewport[1]}));
  return made;
}

GlContext::~GlContext() {
  if (!display_) return;
  // EGL puts off destroying a context while it is current, so it is released from this thread
  // first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // The display stays initialised for the process (EGL keeps one per platform): terminating it unloads
  // the driver, and a later back end would load it again for nothing.
}

// GL calls act on whichever context is current on the calling thread, so this is needed after
// another context was made current there.
void GlContext::MakeCurrent() const { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

}  // namespace engine
