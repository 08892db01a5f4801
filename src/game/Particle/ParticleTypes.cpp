/*
 * Ties the effect components to the names that content uses for them, and makes sure the shaders
 * they ask for by name are declared. RegisterParticleTypes declares the shaders first, then
 * registers the particle, trail, blur and depth types together with the two enums of GaussianBlur.
 */
#include "Particle/ParticleTypes.h"

#include "Particle/BlurImage.h"
#include "Particle/CameraBlur.h"
#include "Particle/CameraDepthCapture.h"
#include "Particle/GaussianBlur.h"
#include "Particle/HitParticleObject.h"
#include "Particle/HitParticlePool.h"
#include "Particle/KawaseBlur.h"
#include "Particle/SwordTrailActive.h"
#include "Particle/UncommonParticleObject.h"
#include "Particle/UncommonParticlePool.h"

#include "engine/render/Shader.h"

namespace game {

// Takes the names from the effect classes themselves, so a changed constant is followed here, but
// a new effect shader has to be added to this list. A name that Find already knows is left alone,
// which lets this run more than once.
void DeclareEffectShaders() {
  using Algo = GaussianBlur::Algo;
  for (const char* name :
       {CameraBlur::kDefaultShader, KawaseBlur::kShader, GaussianBlur::ShaderName(Algo::NAIVE),
        GaussianBlur::ShaderName(Algo::TWO_PASS), GaussianBlur::ShaderName(Algo::TWO_PASS_LINEAR_SAMPLING),
        CameraDepthCapture::kDefaultShader}) {
    // Declaring again would mark a shader the device lacks as supported.
    if (!engine::Shader::Find(name)) engine::Shader::Declare(name, true);
  }
}

void RegisterParticleTypes(engine::TypeRegistry& r) {
  DeclareEffectShaders();
  r.Register<HitParticleObject>("HitParticleObject");
  r.Register<HitParticlePool>("HitParticlePool");
  r.Register<UncommonParticleObject>("UncommonParticleObject");
  r.Register<UncommonParticlePool>("UncommonParticlePool");
  r.Register<SwordTrailActive>("SwordTrailActive");
  r.Register<CameraBlur>("CameraBlur");
  r.Register<KawaseBlur>("KawaseBlur");
  // Pairs each enumerator with its text; one added to Algo needs a pair here too before it can be
  // named.
  r.RegisterEnum<GaussianBlur::Algo>("GaussianBlurAlgo",
                                     {{"NAIVE", GaussianBlur::Algo::NAIVE},
                                      {"TWO_PASS", GaussianBlur::Algo::TWO_PASS},
                                      {"TWO_PASS_LINEAR_SAMPLING", GaussianBlur::Algo::TWO_PASS_LINEAR_SAMPLING}});
  r.RegisterEnum<GaussianBlur::Quality>("GaussianBlurQuality", {{"LITTLE_KERNEL", GaussianBlur::Quality::LITTLE_KERNEL},
                                                                {"MEDIUM_KERNEL", GaussianBlur::Quality::MEDIUM_KERNEL},
                                                                {"BIG_KERNEL", GaussianBlur::Quality::BIG_KERNEL}});
  r.Register<GaussianBlur>("GaussianBlur");
  r.Register<BlurImage>("BlurImage");
  r.Register<CameraDepthCapture>("CameraDepthCapture");
}

}  // namespace game
