#pragma once
// The image-effect passes the back end draws: a plain (scaling) copy, and
// the blur shaders by name —
//   "hidden/camera_blur"   pass 0 horizontal, 1 vertical: nine taps of a fixed
//                          Gaussian, "_TexelSize" apart (the source's texel
//                          size when the material has none), read in five
//                          fetches;
//   "hidden/kawase_blur"   one pass: the centre and three diagonal rings at
//                          0.5, 1.5 and 2.5 texels;
//   "hidden/naive_gaussian_blur"  one pass, a square kernel;
//   "hidden/two_pass_gaussian_blur"  pass 0 horizontal, 1 vertical;
//   "hidden/two_pass_linear_sampling_gaussian_blur"  the same with half the
//                          fetches (pairs of texels read between them).
// The Gaussian kinds take their reach from the keyword LITTLE_KERNEL (3
// texels), MEDIUM_KERNEL (6, also with none) or BIG_KERNEL (12) and their
// spread from "_Sigma" (half the reach when not above 0). Each draws over the
// bound framebuffer's viewport from a colour texture.

#include "engine/core/Result.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class GlProgram;
class Material;

class GlEffectPrograms {
 public:
  static Result<std::unique_ptr<GlEffectPrograms>> Build();
  ~GlEffectPrograms();
  GlEffectPrograms(const GlEffectPrograms&) = delete;
  GlEffectPrograms& operator=(const GlEffectPrograms&) = delete;

  // True when the shader's name is one drawn here (a null material is a plain copy).
  static bool Draws(const Material* material);
  // Draws source (srcW x srcH) through the material's pass; a plain copy
  // when the material is null or its shader is not drawn here.
  void Draw(unsigned source, int srcW, int srcH, const Material* material, int pass);
  // Writes each depth value of a depth texture as 24 bits in RGB (red the highest byte).
  void PackDepth(unsigned depthTexture);

 private:
  GlEffectPrograms();
  enum class Kernel { Separable, Linear, Square };
  void Begin(const GlProgram& program, unsigned texture);
  // Built on first use; null when the driver cannot build it.
  const GlProgram* Gaussian(Kernel kind, int radius);
  static void SetGaussianWeights(const GlProgram& program, Kernel kind, int radius, float sigma);
  std::unique_ptr<GlProgram> copy_;
  std::unique_ptr<GlProgram> fixed_;
  std::unique_ptr<GlProgram> kawase_;
  std::map<int, std::unique_ptr<GlProgram>> gaussians_;  // by kind and reach
  std::unique_ptr<GlProgram> packDepth_;
  unsigned vao_ = 0;
};

}  // namespace engine
