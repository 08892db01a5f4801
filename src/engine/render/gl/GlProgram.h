#pragma once
// One linked shader program from GLSL ES 3.00 sources.

#include "engine/core/Result.h"

#include <memory>
#include <string>

namespace engine {

class GlProgram {
 public:
  // The error holds the compiler's or linker's log, led by `name`.
  static Result<std::unique_ptr<GlProgram>> Build(const std::string& name, const char* vertexSource,
                                                  const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Id() const { return id_; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  explicit GlProgram(unsigned id) : id_(id) {}
  unsigned id_ = 0;
};

}  // namespace engine
