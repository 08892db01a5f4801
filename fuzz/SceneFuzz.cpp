// Scene and prefab text through the content loader with every type the game
// registers: the text either builds and resolves, or fails with errors; it
// never crashes, hangs or throws. What was built is destroyed again.

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/ContentFile.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/SceneBuilder.h"
#include "engine/core/serialization/TypeRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InitWithAllTypes();
  engine::Json document;
  std::string error;
  if (!engine::ParseJsonText(std::string(fuzz::AsText(data, size)), "scenes/Fuzz.json", document, error)) return 0;
  engine::World world;
  world.MakeCurrent();
  engine::LoadContext ctx(engine::TypeRegistry::Instance(), "scenes/Fuzz.json");
  ctx.assets = &world.GetOrAddSystem<engine::AssetDatabase>();
  ctx.prefabs = &world.GetOrAddSystem<engine::PrefabLibrary>();
  engine::SceneBuilder builder(world, ctx);
  // A scene is {"objects": [...]}; anything else is read as one prefab entry.
  if (document.is_object() && document.contains("objects")) {
    builder.BuildObjects(document["objects"]);
  } else {
    builder.BuildObject(document, nullptr);
  }
  if (!ctx.HasErrors()) builder.ResolveReferences();
  fuzz::Check(ctx.HasErrors() == !ctx.ErrorSummary().empty(), "errors without a summary");
  builder.DestroyBuilt();
  return 0;
}
