/*
 * Gives the type registry the names of the render assets, enums and components, after making sure
 * the water shader is declared. The declaration happens only when the name is absent, so a support
 * flag set earlier is kept.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/HeightFieldAsset.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  // Shaders the drawing back end draws itself; declaring again would mark one the device lacks as supported.
  if (!Shader::Find(MaterialAsset::kWaterShader)) Shader::Declare(MaterialAsset::kWaterShader, true);
  registry.Register<MeshAsset>("MeshAsset");
  registry.Register<HeightFieldAsset>("HeightFieldAsset");
  // The pairs are written out because C++ cannot list enumerators itself: a new mode needs its own
  // pair here, and renaming an enumerator leaves its string unchanged.
  registry.RegisterEnum<MaterialRenderingMode>("MaterialRenderingMode",
                                               {{"Opaque", MaterialRenderingMode::Opaque},
                                                {"Cutout", MaterialRenderingMode::Cutout},
                                                {"Transparent", MaterialRenderingMode::Transparent}});
  registry.Register<MaterialAsset>("MaterialAsset");
  registry.Register<MeshFilter>("MeshFilter");
  registry.RegisterEnum<ParticleSystemStopAction>("ParticleSystemStopAction",
                                                  {{"None", ParticleSystemStopAction::None},
                                                   {"Disable", ParticleSystemStopAction::Disable},
                                                   {"Destroy", ParticleSystemStopAction::Destroy},
                                                   {"Callback", ParticleSystemStopAction::Callback}});
  registry.Register<ParticleSystem>("ParticleSystem");
  // Registered ahead of the skinned mesh and trail renderers, which name it as their Base when
  // they describe themselves.
  registry.Register<Renderer>("Renderer");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  // StripRenderer has no entry of its own: the trail takes Renderer as its Base and lists the
  // strip's fields itself through DescribeStrip.
  registry.Register<TrailRenderer>("TrailRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<Light>("Light");
}

}  // namespace engine
