#include "engine/render/RenderTypes.h"

#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.RegisterEnum<ParticleSystemStopAction>("ParticleSystemStopAction",
                                                  {{"None", ParticleSystemStopAction::None},
                                                   {"Disable", ParticleSystemStopAction::Disable},
                                                   {"Destroy", ParticleSystemStopAction::Destroy},
                                                   {"Callback", ParticleSystemStopAction::Callback}});
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<Renderer>("Renderer");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Register<TrailRenderer>("TrailRenderer");
  registry.Register<LineRenderer>("LineRenderer");
}

}  // namespace engine
