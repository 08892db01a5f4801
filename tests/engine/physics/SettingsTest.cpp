/*
 * Checks that physics settings load from JSON, first from the game's own content file and then
 * from inline text, and that a refused document leaves the settings as they were. Layer names are
 * resolved through the shared ProjectSettings object, so the test that names a layer resets it
 * before and after. The parameterised cases pair one bad document with a fragment its error text
 * must contain.
 */
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;

namespace {

TEST(PhysicsSettingsTest, TheShippedFileLoads) {
  PhysicsSettings settings;
  std::string error;
  ASSERT_TRUE(settings.LoadFromFile(std::string(GAME_CONTENT_DIR) + "/settings/physics.json", error)) << error;
  EXPECT_FLOAT_EQ(settings.gravity.y, -9.81f);
}

TEST(PhysicsSettingsTest, ReadsGravityTriggersAndIgnoredPairsByNameOrNumber) {
  ProjectSettings::Get().Reset();
  // "Water" is not named here yet resolves to layer 4, so it survives Reset().
  ProjectSettings::Get().SetLayerName(6, "Player");
  PhysicsSettings settings;
  std::string error;
  ASSERT_TRUE(settings.LoadFromJsonText(
      R"({"gravity": [0, -20, 0], "queriesHitTriggers": false,
          "ignoreLayerCollisions": [["Player", "Water"], [8, 9]]})",
      "physics.json", error))
      << error;
  EXPECT_EQ(settings.gravity.y, -20.0f);
  EXPECT_FALSE(settings.queriesHitTriggers);
  EXPECT_TRUE(settings.GetIgnoreLayerCollision(6, 4));
  EXPECT_TRUE(settings.GetIgnoreLayerCollision(4, 6));
  EXPECT_TRUE(settings.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(settings.GetIgnoreLayerCollision(6, 6));
  // Ignoring the pair [8, 9] clears bit 9 in the mask of layer 8.
  EXPECT_EQ(settings.CollisionMask(8) & (1u << 9), 0u);
  ProjectSettings::Get().Reset();
}

struct BadCase {
  const char* json;
  const char* fragment;
};

class PhysicsSettingsErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PhysicsSettingsErrorTest, RefusesAndNamesTheField) {
  PhysicsSettings settings;
  // A recognisable value: the last case carries a valid gravity of -20 before its bad pair, and y
  // must still be 2 afterwards.
  settings.gravity = {1, 2, 3};
  std::string error;
  EXPECT_FALSE(settings.LoadFromJsonText(GetParam().json, "physics.json", error));
  EXPECT_NE(error.find("physics.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
  EXPECT_EQ(settings.gravity.y, 2.0f) << "nothing changes on error";
}

// -1e39 fits a double but not a float, so the field is refused; -1e400 overflows even a double and
// fails as JSON. 4294967296 is 2^32, which would wrap to layer 0 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSettingsErrorTest,
    ::testing::Values(BadCase{"[1, 2]", "JSON object"}, BadCase{"{not json", "not valid JSON"},
                      BadCase{R"({"gravity": [0, -9.81]})", "gravity"},
                      BadCase{R"({"gravity": [0, -1e39, 0]})", "gravity"},
                      BadCase{R"({"gravity": [0, -1e400, 0]})", "not valid JSON"},
                      BadCase{R"({"ignoreLayerCollisions": [[4294967296, 1]]})", "ignoreLayerCollisions[0]"},
                      BadCase{R"({"queriesHitTriggers": 1})", "queriesHitTriggers"},
                      BadCase{R"({"ignoreLayerCollisions": [["NoSuchLayer", 1]]})", "ignoreLayerCollisions[0]"},
                      BadCase{R"({"gravity": [0, -20, 0], "ignoreLayerCollisions": [[1, 40]]})",
                              "ignoreLayerCollisions[0]"}));

}  // namespace
