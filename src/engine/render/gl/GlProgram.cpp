/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program until
 * destruction. Build is the way in: both shaders go through Compile, and on a failure it frees
 * what exists so far and returns the driver's log as the error. A GL context must be current for
 * the GL calls here, the destructor's included.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// GL counts the closing zero in the length. At least one byte is kept, so an empty log (length 0)
// still reads as an empty string.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Result<std::unique_ptr<GlProgram>> GlProgram::Build(const std::string& name, const char* vertexSource,
                                                    const char* fragmentSource) {
  using Out = Result<std::unique_ptr<GlProgram>>;
  std::string error;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return Out::Failure(name + ": vertex shader: " + error);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return Out::Failure(name + ": fragment shader: " + error);
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Only flagged here: GL keeps an attached shader until the program goes, so neither needs
  // freeing later, whether or not the link succeeds.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    glDeleteProgram(program);
    return Out::Failure(name + ": link: " + text.data());
  }
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

void GlProgram::Use() const { glUseProgram(id_); }

}  // namespace engine
