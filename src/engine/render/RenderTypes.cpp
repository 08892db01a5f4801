#include "engine/render/RenderTypes.h"

#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/HeightFieldAsset.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  { auto type = registry.RegisterAsset<MeshAsset>("MeshAsset"); MeshAsset::Describe(type); }
  { auto type = registry.RegisterAsset<HeightFieldAsset>("HeightFieldAsset"); HeightFieldAsset::Describe(type); }
  registry.RegisterEnum<MaterialRenderingMode>("MaterialRenderingMode",
                                               {{"Opaque", MaterialRenderingMode::Opaque},
                                                {"Cutout", MaterialRenderingMode::Cutout},
                                                {"Transparent", MaterialRenderingMode::Transparent}});
  { auto type = registry.RegisterAsset<MaterialAsset>("MaterialAsset"); MaterialAsset::Describe(type); }
  { auto type = registry.RegisterComponent<MeshFilter>("MeshFilter"); MeshFilter::Describe(type); }
  registry.RegisterEnum<ParticleSystemStopAction>("ParticleSystemStopAction",
                                                  {{"None", ParticleSystemStopAction::None},
                                                   {"Disable", ParticleSystemStopAction::Disable},
                                                   {"Destroy", ParticleSystemStopAction::Destroy},
                                                   {"Callback", ParticleSystemStopAction::Callback}});
  registry.RegisterComponent<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Operation("Play", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Play(); }))
      .Operation("Stop", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Stop(); }))
      .Operation("Clear", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Clear(); }));
  registry.RegisterComponent<MeshRenderer>("MeshRenderer")
      .Field("sortingOrder", &MeshRenderer::sortingOrder)
      .Field("sortingLayerName", &MeshRenderer::sortingLayerName)
      .Field("localBounds", &MeshRenderer::localBounds)
      .FieldWith("materials", &MaterialAsset::ReadRendererMaterials, &MaterialAsset::WriteRendererMaterials);
  registry.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Field("sortingOrder", &SkinnedMeshRenderer::sortingOrder)
      .Field("sortingLayerName", &SkinnedMeshRenderer::sortingLayerName)
      .Field("localBounds", &SkinnedMeshRenderer::localBounds)
      .FieldWith("materials", &MaterialAsset::ReadRendererMaterials, &MaterialAsset::WriteRendererMaterials)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
  registry.RegisterComponent<TrailRenderer>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("autodestruct", &TrailRenderer::autodestruct)
      .Field("sortingOrder", &TrailRenderer::sortingOrder);
  registry.RegisterComponent<LineRenderer>("LineRenderer")
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("sortingOrder", &LineRenderer::sortingOrder);
}

}  // namespace engine
