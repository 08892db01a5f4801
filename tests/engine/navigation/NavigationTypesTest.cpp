// Navigation components from scene data: surface settings, agent fields and
// source tags land; a source-tagged floor bakes from a data-wired call; a
// baked file named relative to the content root loads.

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsTypes.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class NavigationTypesTest : public enginetest::WorldFixture {
 protected:
  // The types are registered after the world is up and before any Load, since scene data refers to
  // components by their registered names. The scene name in the build list has to match the one
  // that Load writes and asks for.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterNavigationTypes(TypeRegistry::Instance());
    RegisterPhysicsTypes(TypeRegistry::Instance());
    content.WriteBuildList({"Field"});
  }
  // Takes the text of a JSON array of objects, wraps it as a scene file and loads that in place of
  // the current scene. The text is pasted in unchecked by this method, so it must be valid JSON.
  // Tests look at the result without stepping the world first, so they count on the load being
  // finished on return.
  AsyncOperationPtr Load(const std::string& objects) {
    content.Write("scenes/Field.json", "{\"objects\": " + objects + "}");
    return world->GetSceneManager().LoadScene("Field", LoadSceneMode::Single);
  }
  enginetest::TempContent content;
};

TEST_F(NavigationTypesTest, SurfaceAgentAndTagFieldsLandAndTheFloorBakes) {
  // The tag's four vertices make a 20 m square floor around the origin, where the wolf stands. The
  // surface sits on the same object as the tag, so the build has to read its own object and not
  // just those below it.
  auto op = Load(R"([
    {"name": "Ground", "components": [
      {"type": "NavMeshSurface", "id": "surface", "fields": {"maxAgents": 12,
        "buildSettings": {"agentRadius": 0.4, "cellSize": 0.2, "agentSlope": 30, "tileSize": 0}}},
      {"type": "NavMeshSourceTag", "fields": {"area": 0,
        "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]], "indices": [0, 2, 1, 0, 3, 2]}}]},
    {"name": "Wolf", "position": [0, 0, 0], "components": [
      {"type": "NavMeshAgent", "fields": {"speed": 6, "angularSpeed": 300, "acceleration": 20,
        "stoppingDistance": 1.5, "baseOffset": 0.1, "radius": 0.3, "height": 1.2, "autoBraking": false,
        "updateRotation": false, "isStopped": true, "obstacleAvoidance": false, "areaMask": 3}}]}
  ])");
  ASSERT_TRUE(op->IsDone());
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* surface = GameObject::Find("Ground")->GetComponent<NavMeshSurface>();
  auto* tag = GameObject::Find("Ground")->GetComponent<NavMeshSourceTag>();
  auto* agent = GameObject::Find("Wolf")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(surface && tag && agent);
  EXPECT_EQ(surface->maxAgents, 12);
  EXPECT_FLOAT_EQ(surface->buildSettings.agentRadius, 0.4f);
  EXPECT_FLOAT_EQ(surface->buildSettings.agentSlope, 30.0f);
  EXPECT_FLOAT_EQ(surface->buildSettings.agentHeight, NavMeshBuildSettings{}.agentHeight)
      << "missing keys keep defaults";
  EXPECT_EQ(tag->vertices.size(), 4u);
  EXPECT_EQ(tag->indices, (std::vector<int>{0, 2, 1, 0, 3, 2}));
  struct Expected {
    const char* name;
    float actual;
    float wanted;
  };
  // The first entry spells out its type so that the element type of the list can be deduced; the
  // others then need only braces.
  for (const Expected& e : {Expected{"speed", agent->speed, 6},
                            {"angularSpeed", agent->angularSpeed, 300},
                            {"acceleration", agent->acceleration, 20},
                            {"stoppingDistance", agent->stoppingDistance, 1.5f},
                            {"baseOffset", agent->baseOffset, 0.1f},
                            {"radius", agent->radius, 0.3f},
                            {"height", agent->height, 1.2f}}) {
    // All fields share this one assertion, so the name is what tells which of them failed.
    EXPECT_FLOAT_EQ(e.actual, e.wanted) << e.name;
  }
  EXPECT_FALSE(agent->autoBraking);
  // The data does not mention updatePosition, so this checks that the default of true survives the
  // loading of the fields around it.
  EXPECT_TRUE(agent->updatePosition);
  EXPECT_FALSE(agent->updateRotation);
  EXPECT_TRUE(agent->isStopped);
  EXPECT_FALSE(agent->obstacleAvoidance);
  EXPECT_EQ(agent->areaMask, 3);

  const TypeInfo* type = TypeRegistry::Instance().Find("NavMeshSurface");
  ASSERT_NE(type, nullptr);
  std::string error;
  // Calls the method by its registered name and without an argument, as a call wired up in scene
  // data does. The check on the instance that follows is what shows that the bake gave a mesh.
  EXPECT_EQ(type->Invoke(*surface, "BuildNavMesh", nullptr, error), InvokeResult::Called) << error;
  ASSERT_NE(surface->GetInstance(), nullptr) << "the tagged floor baked into a live mesh";
  // The agent was loaded before this bake, so it gets one step of the world to find the mesh under
  // it.
  Step();
  EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavigationTypesTest, SurfaceSourceSettingsAndModifierFieldsLand) {
  // The collect mode is given by name and the rest as plain values. Both components sit on one
  // object, so the test also shows that each set of fields reaches its own component.
  auto op = Load(R"([{"name": "Ground", "components": [
    {"type": "NavMeshSurface", "fields": {"collectObjects": "Volume", "volumeCenter": [1, 2, 3],
      "volumeSize": [40, 10, 30], "layerMask": 5, "useColliders": false, "defaultArea": 4, "buildOnLoad": false}},
    {"type": "NavMeshModifier", "fields": {"overrideArea": true, "area": 7, "ignoreFromBuild": true}}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* surface = GameObject::Find("Ground")->GetComponent<NavMeshSurface>();
  auto* modifier = GameObject::Find("Ground")->GetComponent<NavMeshModifier>();
  ASSERT_TRUE(surface && modifier);
  EXPECT_EQ(surface->collectObjects, NavMeshCollectObjects::Volume);
  EXPECT_EQ(surface->volumeCenter, Vector3(1, 2, 3));
  EXPECT_EQ(surface->volumeSize, Vector3(40, 10, 30));
  EXPECT_EQ(surface->layerMask, 5);
  EXPECT_FALSE(surface->useColliders);
  EXPECT_EQ(surface->defaultArea, 4);
  EXPECT_FALSE(surface->buildOnLoad);
  EXPECT_TRUE(modifier->overrideArea);
  EXPECT_EQ(modifier->area, 7);
  EXPECT_TRUE(modifier->ignoreFromBuild);
}

TEST_F(NavigationTypesTest, AnUnknownCollectModeIsAnErrorNamingTheField) {
  LogCapture capture(LogLevel::Error);
  auto op = Load(
      R"([{"name": "Ground", "components": [{"type": "NavMeshSurface", "fields": {"collectObjects": "Everything"}}]}])");
  // A name that matches no collect mode fails the whole load; it does not fall back to a default.
  ASSERT_TRUE(op->Failed());
  // The match covers the full wording from object to field, so a change to how the loader phrases
  // this location breaks the test.
  EXPECT_NE(op->Error().find("object 'Ground', component 'NavMeshSurface', field 'collectObjects'"), std::string::npos)
      << op->Error();
}

TEST_F(NavigationTypesTest, ABakedFileNamedRelativeToTheContentRootLoads) {
  NavMeshSourceGeometry floor;
  // The box is 1 m high around y = -0.5, which puts the walkable top at y = 0.
  floor.AddBox(Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  NavMeshDataResult baked = NavMeshBuilder::Build(floor, NavMeshBuildSettings{}, "floor");
  ASSERT_TRUE(baked.Ok()) << baked.error;
  // The file goes into a subfolder of the content root, which has to exist before the save.
  std::filesystem::create_directories(content.Root() / "navmesh");
  // SaveToFile reports success as an empty string, so a failure prints its reason here.
  ASSERT_EQ(baked.data->SaveToFile((content.Root() / "navmesh/Field.nav").string()), "");
  auto op = Load(
      R"([{"name": "Ground", "components": [{"type": "NavMeshSurface", "fields": {"bakedFile": "navmesh/Field.nav"}}]}])");
  ASSERT_FALSE(op->Failed()) << op->Error();
  // The scene holds no geometry to build from, so an instance can come only from the file. It was
  // saved under its full path while the data gives just the part below the content root, so the
  // loader must have joined the two.
  EXPECT_NE(GameObject::Find("Ground")->GetComponent<NavMeshSurface>()->GetInstance(), nullptr);
}

TEST_F(NavigationTypesTest, AMissingBakedFileIsAnErrorNamingTheObject) {
  // Opened before the load, because the surface reports the absent file while the scene is
  // loading.
  LogCapture capture(LogLevel::Error);
  auto op = Load(
      R"([{"name": "Ground", "components": [{"type": "NavMeshSurface", "fields": {"bakedFile": "navmesh/None.nav"}}]}])");
  ASSERT_FALSE(op->Failed()) << "the scene loads; the surface stays without a mesh";
  EXPECT_EQ(GameObject::Find("Ground")->GetComponent<NavMeshSurface>()->GetInstance(), nullptr);
  // The load itself succeeds, so the log is the only place where the problem shows. It must name
  // both the object and the file for someone to find the faulty entry.
  EXPECT_TRUE(capture.Contains("Ground"));
  EXPECT_TRUE(capture.Contains("None.nav"));
}

TEST_F(NavigationTypesTest, ASurfaceBuildsFromTheSceneBoxesWhenTheSceneActivatesAndAPathCrossesIt) {
  // A floor split by a wall with one gap at its north end; a second wall on a
  // layer the surface leaves out, and a trigger box, must not block anything.
  auto op = Load(R"([
    {"name": "NavMesh", "components": [{"type": "NavMeshSurface", "fields": {"buildOnLoad": true,
      "collectObjects": "All", "layerMask": -9, "buildSettings": {"cellSize": 0.25, "tileSize": 0}}}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 20]}}]},
    {"name": "Wall", "position": [0, 1.5, -2], "components": [{"type": "BoxCollider", "fields": {"size": [2, 3, 16]}},
      {"type": "NavMeshModifier", "fields": {"overrideArea": true, "area": 255}}]},
    {"name": "Layer 3 wall", "layer": 3, "position": [-6, 1.5, 0],
      "components": [{"type": "BoxCollider", "fields": {"size": [2, 3, 20]}}]},
    {"name": "Trigger", "position": [6, 1.5, 0],
      "components": [{"type": "BoxCollider", "fields": {"size": [2, 3, 20], "isTrigger": true}}]}
  ])");
  ASSERT_TRUE(op->IsDone());
  ASSERT_FALSE(op->Failed()) << op->Error();
  Step();
  auto* surface = GameObject::Find("NavMesh")->GetComponent<NavMeshSurface>();
  ASSERT_NE(surface->GetInstance(), nullptr) << "built when the scene activated";
  NavMeshPath path;
  // Both ends lie at z = -5, where the straight line between them meets the wall, so a complete
  // path has to turn north.
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, -5}, {10, 0, -5}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Starts below any z on the floor, so the first corner replaces it.
  float northmost = -1e9f;
  for (const Vector3& corner : path.corners) northmost = std::max(northmost, corner.z);
  EXPECT_GT(northmost, 6.0f) << "the path goes through the gap past the wall's north end";
  // The floor ends at z = 10. The upper bound shows that the path turns close to the wall's end
  // and does not run along the floor's outer edge.
  EXPECT_LT(northmost, 9.5f);
}

}  // namespace
