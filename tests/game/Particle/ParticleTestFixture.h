#pragma once
// A world with the types the particle code clones through, and particle
// templates built in code: held objects, as prefabs are.

#include "support/WorldFixture.h"

#include "Particle/ParticleTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"

#include <string>

namespace particletest {

class ParticleTestFixture : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::RegisterCoreTypes(registry);
    engine::RegisterRenderTypes(registry);
    game::RegisterParticleTypes(registry);
    engine::RenderTexture::ClearTemporaryPool();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::RenderTexture::ClearTemporaryPool();
    engine::Camera::SetScreenSize(1920, 1080);
  }

  // A held template: one burst of sparks that lives `seconds` and ends.
  template <class Object>
  Object* MakeTemplate(const std::string& name, float seconds = 0.2f) {
    engine::GameObject* root = world->CreateHeldGameObject(name);
    auto* system = root->AddComponent<engine::ParticleSystem>();
    system->loop = false;
    system->duration = seconds;
    system->startLifetime = seconds / 2.0f;
    system->emissionRate = 0.0f;
    system->burstCount = 5;
    auto* object = root->AddComponent<Object>();
    object->selfParticle = system;
    object->selfTransform = &root->GetTransform();
    return object;
  }
};

// Restores a shader's support flag when the test ends.
class ShaderSupport {
 public:
  ShaderSupport(std::string name, bool supported) : name_(std::move(name)) {
    engine::Shader::SetSupported(name_, supported);
  }
  ~ShaderSupport() { engine::Shader::SetSupported(name_, true); }
  ShaderSupport(const ShaderSupport&) = delete;
  ShaderSupport& operator=(const ShaderSupport&) = delete;

 private:
  std::string name_;
};

}  // namespace particletest
