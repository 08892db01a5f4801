#include "RegisterAllTypes.h"

#include "GameTypes.h"
#include "engine/ai/AITypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterCoreTypes(registry);

  // Engine areas, each declared in engine/<area>/<Area>Types.h. Input and
  // tweens have no components or assets to name in data, so they register nothing.
  engine::RegisterAnimationTypes(registry);
  engine::RegisterAudioTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::RegisterCameraTypes(registry);
  engine::RegisterUiTypes(registry);
  engine::RegisterNavigationTypes(registry);
  engine::RegisterAITypes(registry);
  engine::RegisterPhysicsTypes(registry);

  // The game's own types, after every engine area they build on.
  game::RegisterGameTypes(registry);
}
