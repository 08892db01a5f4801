// The settings files of a content folder are in force before the first
// scene: layer names first, then the physics the content asks for, which
// every world made afterwards starts from.

#include "ContentSettings.h"

#include "engine/core/AppPaths.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/GameContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The content root, the default physics and the project settings are shared by the whole process,
// so the fixture saves all three, gives each test a folder of its own and puts the old values back
// afterwards.
class ContentSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::AppPaths::ContentRoot();
    previousPhysics_ = engine::PhysicsSettings::Default();
    previousProject_ = std::make_unique<engine::ProjectSettings>(engine::ProjectSettings::Get());
    // Comes after the copy above, which would otherwise save the reset values. Each test then
    // starts from the built-in defaults, whatever ran before it.
    engine::PhysicsSettings::Default().Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / (std::string("content-settings-") + info->name());
    // The folder is named after the test, so a run that was cut short may have left files here; an
    // old physics.json would break the test that expects none.
    fs::remove_all(root);
    fs::create_directories(root / "settings");
    // Layer 9 gets the name Deep, which the physics files below use in place of the number.
    Write("project.json", R"({"layers": {"9": "Deep"}, "tags": ["Untagged"]})");
    engine::AppPaths::SetContentRoot(root.string());
  }
  void TearDown() override {
    engine::PhysicsSettings::Default() = previousPhysics_;
    engine::ProjectSettings::Get() = *previousProject_;
    engine::AppPaths::SetContentRoot(previousRoot_);
    fs::remove_all(root);
  }
  // The stream is a temporary, so it is closed at the end of the statement and the text is on disk
  // before the loader reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / "settings" / name) << text; }

  fs::path root;

 private:
  std::string previousRoot_;
  engine::PhysicsSettings previousPhysics_;
  std::unique_ptr<engine::ProjectSettings> previousProject_;
};

TEST_F(ContentSettingsTest, ThePhysicsFileIsInForceInEveryWorldMadeAfterwards) {
  // A layer may be given by name or by number: ["Deep", 0] becomes the pair (9, 0), which needs
  // the names of project.json first.
  Write("physics.json", R"({"gravity": [0, -20, 0], "ignoreLayerCollisions": [["Deep", 0]]})");
  const engine::Status loaded = LoadContentSettings();
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(engine::LayerMask::NameToLayer("Deep"), 9);
  engine::World world;
  world.MakeCurrent();
  engine::PhysicsSystem& physics = world.GetOrAddSystem<engine::PhysicsSystem>();
  EXPECT_EQ(physics.GetGravity(), engine::Vector3(0, -20, 0));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 0));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(9, 1));
}

TEST_F(ContentSettingsTest, ABrokenPhysicsFileIsAnErrorNamingItAndChangesNothing) {
  // Three kinds of fault: text that is not JSON, a string where gravity needs a number, and a
  // layer name that project.json does not declare.
  for (const char* text :
       {"{ not json", R"({"gravity": [0, "down", 0]})", R"({"ignoreLayerCollisions": [["Lava", 0]]})"}) {
    SCOPED_TRACE(text);
    Write("physics.json", text);
    const engine::Status loaded = LoadContentSettings();
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find("physics.json"), std::string::npos) << loaded.Error();
    EXPECT_EQ(engine::PhysicsSettings::Default().gravity, engine::Vector3(0, -9.81f, 0));
    EXPECT_FALSE(engine::PhysicsSettings::Default().GetIgnoreLayerCollision(9, 0));
  }
}

TEST_F(ContentSettingsTest, WithoutAPhysicsFileTheDefaultsStay) {
  ASSERT_TRUE(LoadContentSettings().Ok());
  EXPECT_EQ(engine::PhysicsSettings::Default().gravity, engine::Vector3(0, -9.81f, 0));
}

TEST_F(ContentSettingsTest, TheGameContentFixtureLoadsTheGamesOwnPhysicsFile) {
  enginetest::UseGameContent();
  engine::PhysicsSettings expected;
  std::string error;
  // The expected values are read straight from the file into a separate object, so the comparison
  // does not lean on the defaults it checks.
  ASSERT_TRUE(expected.LoadFromFile(std::string(GAME_CONTENT_DIR) + "/settings/physics.json", error)) << error;
  const engine::PhysicsSettings& inForce = engine::PhysicsSettings::Default();
  EXPECT_EQ(inForce.gravity, expected.gravity);
  EXPECT_EQ(inForce.queriesHitTriggers, expected.queriesHitTriggers);
  for (int a = 0; a < 32; ++a) EXPECT_EQ(inForce.CollisionMask(a), expected.CollisionMask(a)) << "layer " << a;
}

}  // namespace
