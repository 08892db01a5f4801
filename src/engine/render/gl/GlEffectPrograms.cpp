/*
 * Draws passes that fill the viewport: copies, blurs, and depth packed into colour bytes. Build
 * compiles the fixed programs, while Gaussian ones are compiled when first asked for and kept by
 * kind and reach. Draw chooses a program from the material's shader name, calls Begin to bind it
 * with the source texture, sets its uniforms and draws a single triangle. Begin has to come before
 * the uniforms, because GL applies them to the program in use. Depth writes are switched back on
 * after a pass, but depth test, blending and culling stay off for the caller to restore.
 */
#include "engine/render/gl/GlEffectPrograms.h"

#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kCameraBlur = "hidden/camera_blur";
constexpr std::string_view kKawase = "hidden/kawase_blur";
constexpr std::string_view kNaive = "hidden/naive_gaussian_blur";
constexpr std::string_view kTwoPass = "hidden/two_pass_gaussian_blur";
constexpr std::string_view kLinear = "hidden/two_pass_linear_sampling_gaussian_blur";

// One triangle over the whole viewport, made from the vertex number (no buffers).
const char* kQuadVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coordinates run from 0 to 1 across the viewport whatever the source's size, so a target of
// another size receives a scaled copy, filtered by the texture's own settings.
const char* kCopyFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
out vec4 outColor;
void main() { outColor = texture(uSource, vUv); }
)";

// Nine taps of a fixed Gaussian in five fetches: each pair of outer taps is read once between them, where
// bilinear filtering mixes the two by their weights.
const char* kFixedFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 outColor;
void main() {
  vec2 near = uStep * 1.3846154;
  vec2 far = uStep * 3.2307692;
  outColor = texture(uSource, vUv) * 0.2270270 +
             (texture(uSource, vUv + near) + texture(uSource, vUv - near)) * 0.3162162 +
             (texture(uSource, vUv + far) + texture(uSource, vUv - far)) * 0.0702703;
}
)";

// The centre plus three rings of four diagonal taps makes 13 equal samples, hence the division by
// 13.
const char* kKawaseFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 outColor;
void main() {
  vec4 sum = texture(uSource, vUv);
  for (int k = 0; k < 3; ++k) {
    vec2 o = uTexel * (float(k) + 0.5);
    sum += texture(uSource, vUv + o) + texture(uSource, vUv - o) +
           texture(uSource, vUv + vec2(o.x, -o.y)) + texture(uSource, vUv + vec2(-o.x, o.y));
  }
  outColor = sum / 13.0;
}
)";

// The Gaussian kinds, one program per kind and reach (RADIUS is put in front of the source): constant loop
// bounds unroll, and the weights come from the CPU, so a tap is a fetch and a multiply-add.
const char* kSeparableFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
uniform float uWeight[RADIUS + 1];
out vec4 outColor;
void main() {
  vec4 sum = texture(uSource, vUv) * uWeight[0];
  for (int i = 1; i <= RADIUS; ++i) {
    vec2 o = uStep * float(i);
    sum += (texture(uSource, vUv + o) + texture(uSource, vUv - o)) * uWeight[i];
  }
  outColor = sum;
}
)";

// Two neighbouring taps read at once between them, where bilinear filtering mixes them by their weights.
const char* kLinearFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
uniform float uWeight[RADIUS + 1];
uniform float uPairOffset[(RADIUS + 1) / 2];
uniform float uPairWeight[(RADIUS + 1) / 2];
out vec4 outColor;
void main() {
  vec4 sum = texture(uSource, vUv) * uWeight[0];
  for (int i = 0; i < (RADIUS + 1) / 2; ++i) {
    vec2 o = uStep * uPairOffset[i];
    sum += (texture(uSource, vUv + o) + texture(uSource, vUv - o)) * uPairWeight[i];
  }
  outColor = sum;
}
)";

// Does both directions in one pass, each tap weighted by the product of its row and column
// weights. The cost grows with the square of the reach: 49 fetches at radius 3, 169 at 6 and 625
// at 12.
const char* kSquareFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uWeight[RADIUS + 1];
out vec4 outColor;
void main() {
  vec4 sum = vec4(0.0);
  for (int y = -RADIUS; y <= RADIUS; ++y) {
    for (int x = -RADIUS; x <= RADIUS; ++x) {
      sum += texture(uSource, vUv + vec2(float(x), float(y)) * uTexel) * (uWeight[abs(x)] * uWeight[abs(y)]);
    }
  }
  outColor = sum;
}
)";

// Depth 0.5 becomes 8388608, which splits into the bytes 128, 0, 0. Depth 1.0 plus the rounding
// half can land on 16777216 in float, so min holds it at 16777215, or 255, 255, 255; otherwise the
// top byte would reach 256.
const char* kPackDepthFragment = R"(#version 300 es
precision highp float;
precision highp int;
in vec2 vUv;
uniform highp sampler2D uSource;
out vec4 outColor;
void main() {
  // In whole numbers: a float division by 65536 may round up across a byte.
  uint v = min(uint(texture(uSource, vUv).r * 16777215.0 + 0.5), 16777215u);
  uvec3 bytes = uvec3(v / 65536u, (v / 256u) % 256u, v % 256u);
  outColor = vec4(vec3(bytes) / 255.0, 1.0);
}
)";

// A missing material or shader gives an empty name, which equals none of the names above.
std::string_view NameOf(const Material* material) {
  if (!material || !material->GetShader()) return {};
  return material->GetShader()->GetName();
}

int RadiusOf(const Material& m) {
  // The small kernel wins if both keywords are on. MEDIUM_KERNEL is never looked up, since 6 is
  // already the result without a keyword.
  if (m.IsKeywordEnabled("LITTLE_KERNEL")) return 3;
  if (m.IsKeywordEnabled("BIG_KERNEL")) return 12;
  return 6;
}

}  // namespace

// Defined here because the header only forward-declares GlProgram, and the unique_ptr members need
// the full type to destroy it.
GlEffectPrograms::GlEffectPrograms() = default;

Result<std::unique_ptr<GlEffectPrograms>> GlEffectPrograms::Build() {
  using Out = Result<std::unique_ptr<GlEffectPrograms>>;
  // Owns everything built so far, so an early return on a failed program also frees the earlier
  // ones. The slots below point into this heap object and stay valid while the loop fills them.
  std::unique_ptr<GlEffectPrograms> p(new GlEffectPrograms());
  struct Source {
    const char* name;
    const char* fragment;
    std::unique_ptr<GlProgram>* slot;
  };
  const Source sources[] = {{"copy pass", kCopyFragment, &p->copy_},
                            {"camera blur pass", kFixedFragment, &p->fixed_},
                            {"kawase blur pass", kKawaseFragment, &p->kawase_},
                            {"depth read-back pass", kPackDepthFragment, &p->packDepth_}};
  for (const Source& s : sources) {
    Result<std::unique_ptr<GlProgram>> built = GlProgram::Build(s.name, kQuadVertex, s.fragment);
    if (!built) return Out::Failure(built.Error());
    *s.slot = std::move(*built);
  }
  // No attributes are ever attached: the vertex shader works from gl_VertexID alone.
  glGenVertexArrays(1, &p->vao_);
  return p;
}

GlEffectPrograms::~GlEffectPrograms() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlEffectPrograms::Draws(const Material* material) {
  const std::string_view name = NameOf(material);
  // A material without a shader yields false here, although Draw would make a plain copy for it.
  return !material || name == kCameraBlur || name == kKawase || name == kNaive || name == kTwoPass || name == kLinear;
}

void GlEffectPrograms::Begin(const GlProgram& program, unsigned texture) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(program.Uniform("uSource"), 0);
  glBindVertexArray(vao_);
}

// Draws into whatever framebuffer and viewport are bound, so the source must not be attached to
// that framebuffer. The source's size only sets the distance between taps, and a size of 0 is
// treated as 1 to avoid dividing by zero.
void GlEffectPrograms::Draw(unsigned source, int srcW, int srcH, const Material* material, int pass) {
  const float tx = 1.0f / static_cast<float>(std::max(1, srcW));
  const float ty = 1.0f / static_cast<float>(std::max(1, srcH));
  // Every pass number other than 1 counts as horizontal.
  const bool vertical = pass == 1;
  const std::string_view name = NameOf(material);
  const GlProgram* program = copy_.get();
  if (name == kCameraBlur) {
    program = fixed_.get();
    Begin(*program, source);
    const Vector4 texel = material->GetVector("_TexelSize");
    // Each axis falls back on its own, so a material may set only one of them.
    const float sx = texel.x > 0.0f ? texel.x : tx, sy = texel.y > 0.0f ? texel.y : ty;
    glUniform2f(program->Uniform("uStep"), vertical ? 0.0f : sx, vertical ? sy : 0.0f);
  } else if (name == kKawase) {
    program = kawase_.get();
    Begin(*program, source);
    glUniform2f(program->Uniform("uTexel"), tx, ty);
  } else if (name == kNaive || name == kTwoPass || name == kLinear) {
    const int radius = RadiusOf(*material);
    const Kernel kind = name == kNaive ? Kernel::Square : name == kLinear ? Kernel::Linear : Kernel::Separable;
    program = Gaussian(kind, radius);
    // If the kernel could not be built, the copy program stands in, and the weights below are
    // skipped because it has none.
    if (!program) program = copy_.get();
    Begin(*program, source);
    if (program != copy_.get()) {
      const float sigma = material->GetFloat("_Sigma");
      // Without a positive sigma, the spread is half the reach: radius 6 uses 3.
      SetGaussianWeights(*program, kind, radius, sigma > 0.0f ? sigma : static_cast<float>(radius) * 0.5f);
      // The two-pass shaders step along one axis with uStep, while the square one uses uTexel on
      // both and so ignores the pass number.
      glUniform2f(program->Uniform("uStep"), vertical ? 0.0f : tx, vertical ? ty : 0.0f);
      glUniform2f(program->Uniform("uTexel"), tx, ty);
    }
  } else {
    Begin(*program, source);
  }
  // Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3). Clipping trims this to
  // the viewport, with vUv going from 0 to 1 inside it.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The depth mask also governs glClear, so leaving it off would stop later depth clears from
  // working.
  glDepthMask(GL_TRUE);
}

const GlProgram* GlEffectPrograms::Gaussian(Kernel kind, int radius) {
  // Linear with radius 12 gets key 1012. Kinds cannot collide while the radius stays below 1000.
  const int key = static_cast<int>(kind) * 1000 + radius;
  auto found = gaussians_.find(key);
  // A stored null is returned as well, so a failed build is neither tried nor logged again.
  if (found != gaussians_.end()) return found->second.get();
  const char* body = kind == Kernel::Square   ? kSquareFragment
                     : kind == Kernel::Linear ? kLinearFragment
                                              : kSeparableFragment;
  // GLSL wants the version directive first, so the bodies leave it out and RADIUS goes in between.
  const std::string fragment = "#version 300 es\n#define RADIUS " + std::to_string(radius) + "\n" + body;
  Result<std::unique_ptr<GlProgram>> built = GlProgram::Build("gaussian blur pass", kQuadVertex, fragment.c_str());
  if (!built) {
    // Left null: the pass copies (a driver that cannot build it is told once).
    Log::Warning("renderer: {}; the Gaussian blur copies", built.Error());
    gaussians_[key] = nullptr;
    return nullptr;
  }
  return (gaussians_[key] = std::move(*built)).get();
}

// The program must already be in use, as the uniforms go to the current one.
void GlEffectPrograms::SetGaussianWeights(const GlProgram& program, Kernel kind, int radius, float sigma) {
  std::vector<float> w(static_cast<size_t>(radius) + 1);
  float total = 0.0f;
  for (int i = 0; i <= radius; ++i) {
    w[static_cast<size_t>(i)] = std::exp(-static_cast<float>(i * i) / (2.0f * sigma * sigma));
    // Every weight but the centre is used on both sides, so it counts twice. Radius 3 with sigma
    // 1.5 gives 1, 0.801, 0.411 and 0.135, a total of 3.694, and a centre weight of about 0.271
    // after dividing.
    total += i == 0 ? w[0] : 2.0f * w[static_cast<size_t>(i)];
  }
  for (float& v : w) v /= total;  // one dimension sums to 1, so the square kernel does too
  glUniform1fv(program.Uniform("uWeight"), radius + 1, w.data());
  if (kind != Kernel::Linear) return;
  std::vector<float> offsets, weights;
  for (int i = 1; i <= radius; i += 2) {
    const float a = w[static_cast<size_t>(i)];
    const float b = i + 1 <= radius ? w[static_cast<size_t>(i + 1)] : 0.0f;
    // The fetch sits at the weighted mean of the two taps, so bilinear filtering returns them in
    // the ratio a to b. In the radius 3 example, taps 1 and 2 merge at offset 1.339 with weight
    // 0.328. Tap 3 has no partner, so b is 0 and it stays at offset 3. That makes two entries,
    // matching the shader's (RADIUS + 1) / 2.
    offsets.push_back((static_cast<float>(i) * a + static_cast<float>(i + 1) * b) / (a + b));
    weights.push_back(a + b);
  }
  glUniform1fv(program.Uniform("uPairOffset"), static_cast<int>(offsets.size()), offsets.data());
  glUniform1fv(program.Uniform("uPairWeight"), static_cast<int>(weights.size()), weights.data());
}

// The bound framebuffer needs at least 8 bits per colour channel to keep the three bytes intact.
void GlEffectPrograms::PackDepth(unsigned depthTexture) {
  Begin(*packDepth_, depthTexture);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
