// A data asset file through the asset database with every type the game
// registers: it loads or is reported as broken, never crashes or throws.

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InitWithAllTypes();
  const std::filesystem::path folder = fuzz::ScratchFolder();
  fuzz::WriteFile(folder / "fuzz.json", fuzz::AsText(data, size));
  engine::World world;
  world.MakeCurrent();
  auto& assets = world.GetOrAddSystem<engine::AssetDatabase>();
  assets.SetAssetsFolder(folder.string());
  engine::DataAsset* asset = assets.Find("fuzz");
  // A second look answers from what the first one found, without reading again.
  fuzz::Check(assets.Find("fuzz") == asset, "a second Find gives another answer");
  return 0;
}
