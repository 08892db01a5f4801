// Every content file loads: each scene in content/scenes (in a fresh world),
// each prefab and each data asset, with every type the game registers. New
// content joins the test by being there.

#include "RegisterAllTypes.h"
#include "support/GameContent.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

class ContentLoadTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, so the tests share the same content setup.
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
  static std::string Errors(LogCapture& capture) {
    std::string out;
    for (const auto& r : capture.Records()) {
      // The comparison relies on LogLevel values rising with severity.
      if (r.level >= LogLevel::Error) out += r.text + "\n";
    }
    return out;
  }
};

TEST_F(ContentLoadTest, EverySceneLoads) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(AppPaths::ContentPath("scenes"))) {
    // build.json lies in the same folder but holds the build list, not a scene.
    if (entry.path().extension() == ".json" && entry.path().stem() != "build")
      names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no guaranteed order; sorting makes the scenes load in the same order
  // on each run.
  std::sort(names.begin(), names.end());
  // Without this, an empty folder would pass, as the loop would have nothing to check.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A new world for each scene keeps objects and systems left by one load from hiding a fault in
    // the next.
    World world;
    world.MakeCurrent();
    LogCapture capture(LogLevel::Error);
    EXPECT_GE(world.GetSceneManager().BuildIndexOf(name), 0) << name << " is not in scenes/build.json";
    auto op = world.GetSceneManager().LoadScene(name, LoadSceneMode::Single);
    // No frame is stepped in between, so the load has to be complete when LoadScene returns.
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed()) << op->Error();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << Errors(capture);
  }
}

TEST_F(ContentLoadTest, EveryBuildListEntryHasAScene) {
  World world;
  world.MakeCurrent();
  SceneManager& scenes = world.GetSceneManager();
  ASSERT_GT(scenes.SceneCountInBuildSettings(), 0) << scenes.BuildListError();
  EXPECT_EQ(scenes.SceneNameAt(0), "Loading") << "the game starts from the Loading scene";
  // The reverse of the check in EverySceneLoads: there each scene file must be in the list, here
  // each list entry must have a file.
  for (int i = 0; i < scenes.SceneCountInBuildSettings(); ++i) {
    EXPECT_TRUE(std::filesystem::exists(AppPaths::ContentPath("scenes/" + scenes.SceneNameAt(i) + ".json")))
        << scenes.SceneNameAt(i);
  }
}

TEST_F(ContentLoadTest, EveryPrefabAndDataAssetLoads) {
  World world;
  world.MakeCurrent();
  LogCapture capture(LogLevel::Error);
  // EXPECT lets the prefabs load even when a data asset fails, so one run reports the errors of
  // both.
  EXPECT_TRUE(world.GetOrAddSystem<AssetDatabase>().LoadAll());
  EXPECT_TRUE(world.GetOrAddSystem<PrefabLibrary>().LoadAll());
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << Errors(capture);
}

}  // namespace
