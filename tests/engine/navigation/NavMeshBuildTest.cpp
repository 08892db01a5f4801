/*
 * Checks the navigation mesh builder and the parser for its settings. Source geometry and settings
 * go into Build, which returns either mesh data or an error; the data can then be made into an
 * instance that answers path queries. Failures must say which source, file or setting was at
 * fault, so the tests search the error text as well as the result flag.
 */
#include "NavTestScene.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshInstance.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(NavMeshBuild, RefusesBadInputWithTheSourceNamed) {
  NavMeshSourceGeometry empty;
  NavMeshDataResult r = NavMeshBuilder::Build(empty, navtest::TestSettings(), "empty level");
  EXPECT_FALSE(r.Ok());
  // The message must hold both the name passed to Build and the reason.
  EXPECT_NE(r.error.find("empty level"), std::string::npos);
  EXPECT_NE(r.error.find("no source triangles"), std::string::npos);

  NavMeshBuildSettings bad = navtest::TestSettings();
  // The geometry is valid here, so the cell size is the only reason to refuse.
  bad.cellSize = 0.0f;
  r = NavMeshBuilder::Build(navtest::TestGeometry(), bad, "level");
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("cellSize"), std::string::npos);

  // Only a steep slope: nothing walkable.
  NavMeshSourceGeometry steep;
  // The triangle rises 10 over a run of 10, a slope of 45 degrees. Being marked walkable does not
  // exempt it from the slope limit.
  steep.AddTriangles({{0, 0, 0}, {10, 10, 0}, {0, 0, 10}}, {0, 1, 2}, NavMeshArea::kWalkable);
  r = NavMeshBuilder::Build(steep, navtest::TestSettings(), "cliff");
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("no walkable surface"), std::string::npos);
}

TEST(NavMeshBuild, TiledAndSingleTileMeshesAgreeOnReachability) {
  // Zero builds the level as a single tile, while 48 splits it into several that must join up for
  // the path to cross them.
  for (int tileSize : {0, 48}) {
    SCOPED_TRACE(tileSize);
    auto data = navtest::BuildTestMesh(tileSize);
    ASSERT_TRUE(data);
    if (tileSize > 0) {
      EXPECT_GT(data->Tiles().size(), 1u);
    }
    std::string error;
    auto mesh = NavMeshInstance::Create(data, 8, error);
    ASSERT_TRUE(mesh) << error;
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMeshArea::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Around the wall's end at |z| = 12 plus the agent radius.
    float widest = 0.0f;
    // A path bends at its corners, so the largest |z| among them shows how far round the wall it
    // went.
    for (const Vector3& c : path.corners) widest = std::max(widest, std::fabs(c.z));
    EXPECT_GE(widest, 12.0f);
  }
}

TEST(NavMeshBuild, WindingOfSourceTrianglesDoesNotMatter) {
  for (bool flip : {false, true}) {
    NavMeshSourceGeometry g;
    // Both lists describe the same two triangles; swapping the last two indices of each turns its
    // face over.
    std::vector<int> idx = flip ? std::vector<int>{0, 2, 1, 0, 3, 2} : std::vector<int>{0, 1, 2, 0, 2, 3};
    g.AddTriangles({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, idx, NavMeshArea::kWalkable);
    NavMeshDataResult r = NavMeshBuilder::Build(g, navtest::TestSettings(), "quad");
    EXPECT_TRUE(r.Ok()) << r.error;
  }
}

TEST(NavMeshBuild, SettingsParseFromJsonAndReportBadValues) {
  NavMeshBuildSettingsResult ok = ParseNavMeshBuildSettings(R"({"agentRadius": 0.3, "tileSize": 64})", "nav.json");
  ASSERT_TRUE(ok.Ok()) << ok.Error();
  EXPECT_FLOAT_EQ(ok->agentRadius, 0.3f);
  EXPECT_EQ(ok->tileSize, 64);
  // The text does not mention this key, so it keeps its default.
  EXPECT_FLOAT_EQ(ok->agentHeight, 2.0f);

  NavMeshBuildSettingsResult wrongType = ParseNavMeshBuildSettings(R"({"cellSize": "big"})", "nav.json");
  EXPECT_FALSE(wrongType.Ok());
  EXPECT_NE(wrongType.Error().find("nav.json"), std::string::npos);
  EXPECT_NE(wrongType.Error().find("cellSize"), std::string::npos);

  // A slope beyond 90 degrees has the right type but is out of range.
  NavMeshBuildSettingsResult slope = ParseNavMeshBuildSettings(R"({"agentSlope": 95})", "nav.json");
  EXPECT_FALSE(slope.Ok());

  // The capture has to exist before parsing to catch the message. An unknown key is only logged,
  // and parsing still succeeds.
  LogCapture capture;
  NavMeshBuildSettingsResult unknown = ParseNavMeshBuildSettings(R"({"agentRadiu": 1})", "nav.json");
  EXPECT_TRUE(unknown.Ok());
  EXPECT_TRUE(capture.Contains("agentRadiu"));

  // Values that would wrap or overflow on the way into the settings.
  for (const char* text : {R"({"tileSize": 4294967360})", R"({"mergeRegionArea": 1e39})", R"({"cellSize": 1e400})",
                           R"({"cellSize": [[[[1]]]]})"}) {
    // 4294967360 is 2^32 + 64, so cutting it to 32 bits would give a plausible 64. 1e39 is too
    // large for a float, and 1e400 for a double.
    NavMeshBuildSettingsResult bad = ParseNavMeshBuildSettings(text, "nav.json");
    EXPECT_FALSE(bad.Ok()) << text;
    // Searching back from position 0 matches only at the start, so the message must begin with the
    // file name.
    EXPECT_EQ(bad.Error().rfind("nav.json", 0), 0u) << bad.Error();
  }
}

}  // namespace
