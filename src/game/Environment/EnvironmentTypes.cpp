/*
 * Registers the environment components with the type registry, pairing each class with a name
 * string. It holds no state, and the includes above are needed because the templates are
 * instantiated here with the classes themselves.
 */
#include "Environment/EnvironmentTypes.h"

#include "Environment/BushObject.h"
#include "Environment/DontDestroyLoadManager.h"
#include "Environment/MainMapSceneManager.h"
#include "Environment/SkySphere.h"
#include "Environment/SortingOrderModifier.h"
#include "Environment/TreeLeaves.h"
#include "Environment/TreeManager.h"
#include "Environment/TreeObject.h"
#include "Environment/TreePart.h"
#include "Environment/TreeSubCollider.h"
#include "Environment/WindManager.h"
#include "Environment/WindmillRoll.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace game {

// The string is the key the registry receives, separate from the C++ class name; a new environment
// component needs its own line here to be registered with the others.
void RegisterEnvironmentTypes(engine::TypeRegistry& r) {
  r.Register<DontDestroyLoadManager>("DontDestroyLoadManager");
  r.Register<MainMapSceneManager>("MainMapSceneManager");
  r.Register<TreeManager>("TreeManager");
  r.Register<TreeObject>("TreeObject");
  r.Register<TreeSubCollider>("TreeSubCollider");
  r.Register<TreePart>("TreePart");
  r.Register<TreeLeaves>("TreeLeaves");
  r.Register<BushObject>("BushObject");
  r.Register<WindManager>("WindManager");
  r.Register<WindmillRoll>("WindmillRoll");
  r.Register<SkySphere>("SkySphere");
  r.Register<SortingOrderModifier>("SortingOrderModifier");
}

}  // namespace game
