// Which scene objects a surface's build reads, and that colliders of every
// shape kind bake into a mesh a path crosses.

#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSceneSources.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

class NavMeshSceneSourcesTest : public enginetest::WorldFixture {
 protected:
  // Leaves the collider at its default size and returns it, so a case can go on to its object and
  // add a tag, a body or a modifier in one expression.
  BoxCollider* Box(const std::string& name, const Vector3& at, GameObject* parent = nullptr) {
    GameObject* go = Make(name, parent);
    go->GetTransform().SetPosition(at);
    return go->AddComponent<BoxCollider>();
  }
};

TEST_F(NavMeshSceneSourcesTest, CollectModeLayerMaskAndStillnessDecideWhatIsRead) {
  struct Case {
    const char* what;
    // Runs after the surface exists and before Collect, so a case can change the surface's
    // settings as well as fill the scene.
    std::function<void(NavMeshSurface&, GameObject& holder)> arrange;
    size_t colliders;
    size_t tags;
  };
  // A case that does not set collectObjects relies on the default, which reads only what is below
  // the holder. The counts are exact, so an object read by mistake fails a case just as a lost one
  // does.
  const Case cases[] = {
      {"children: only below the surface",
       [&](NavMeshSurface&, GameObject& holder) {
         Box("child", {0, 0, 0}, &holder);
         Box("elsewhere", {50, 0, 0});
       },
       1, 0},
      {"all: the whole scene, tags too",
       [&](NavMeshSurface& s, GameObject& holder) {
         s.collectObjects = NavMeshCollectObjects::All;
         Box("child", {0, 0, 0}, &holder);
         Box("elsewhere", {50, 0, 0})->GetGameObject().AddComponent<NavMeshSourceTag>()->SetBox({}, {1, 1, 1});
       },
       2, 1},
      {"volume: only what touches the box",
       [&](NavMeshSurface& s, GameObject&) {
         // The volume spans x 5..15. The box at 15.4 has its centre outside and only its near side
         // within, so it counts only if bounds are compared and not centres.
         s.collectObjects = NavMeshCollectObjects::Volume;
         s.volumeCenter = {10, 0, 0};
         s.volumeSize = {10, 10, 10};
         Box("inside", {12, 0, 0});
         Box("overlapping the edge", {15.4f, 0, 0});
         Box("outside", {-10, 0, 0});
       },
       2, 0},
      {"layer mask leaves layer 4 out",
       [&](NavMeshSurface& s, GameObject&) {
         s.collectObjects = NavMeshCollectObjects::All;
         // Sets every bit except bit 4, so the default layer stays in.
         s.layerMask = ~(1 << 4);
         Box("default layer", {0, 0, 0});
         Box("layer 4", {5, 0, 0})->GetGameObject().SetLayer(4);
       },
       1, 0},
      {"triggers, dynamic bodies and disabled colliders do not stand; kinematic ones do",
       [&](NavMeshSurface& s, GameObject&) {
         // Of the five boxes only the lift may count. It has a body like the crate, but a
         // kinematic one.
         s.collectObjects = NavMeshCollectObjects::All;
         Box("trigger", {0, 0, 0})->SetTrigger(true);
         Box("falling crate", {5, 0, 0})->GetGameObject().AddComponent<Rigidbody>();
         Box("lift", {10, 0, 0})->GetGameObject().AddComponent<Rigidbody>()->SetKinematic(true);
         Box("switched off", {15, 0, 0})->SetEnabled(false);
         Box("inactive", {20, 0, 0})->GetGameObject().SetActive(false);
       },
       1, 0},
      {"a modifier up the hierarchy leaves its children out",
       [&](NavMeshSurface& s, GameObject&) {
         s.collectObjects = NavMeshCollectObjects::All;
         // The modifier sits on the parent and has to drop the parent's own box as well as the
         // child's, which leaves just the ground.
         BoxCollider* parent = Box("props", {0, 0, 0});
         parent->GetGameObject().AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
         Box("prop", {1, 0, 0}, &parent->GetGameObject());
         Box("ground", {0, -1, 0});
       },
       1, 0},
      {"without colliders only tags count",
       [&](NavMeshSurface& s, GameObject& holder) {
         // The one object carries both a collider and a tag, so the switch must drop the collider
         // without losing the tag.
         s.useColliders = false;
         Box("child", {0, 0, 0}, &holder)->GetGameObject().AddComponent<NavMeshSourceTag>()->SetBox({}, {1, 1, 1});
       },
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case an empty world by hand, since boxes from the case before would be counted by
    // a surface that collects everything. The calls stay balanced with the test framework's own
    // SetUp before the body and TearDown after it.
    TearDown();
    SetUp();
    GameObject* holder = Make("NavMesh");
    auto* surface = holder->AddComponent<NavMeshSurface>();
    c.arrange(*surface, *holder);
    NavMeshSourceGeometry geometry;
    const NavMeshSceneSources::Counts counts = NavMeshSceneSources::Collect(*surface, geometry);
    EXPECT_EQ(counts.colliders, c.colliders);
    EXPECT_EQ(counts.tags, c.tags);
    // A box has 6 faces of 2 triangles, whether it comes from a collider or a tag. Two colliders
    // and one tag, for example, must give 36 triangles, so nothing is counted without its geometry
    // being added.
    EXPECT_EQ(geometry.TriangleCount(), (counts.colliders + counts.tags) * 12);
  }
}

TEST_F(NavMeshSceneSourcesTest, AModifierSetsTheAreaOfTheObstacleTops) {
  GameObject* holder = Make("NavMesh");
  auto* surface = holder->AddComponent<NavMeshSurface>();
  surface->defaultArea = 3;
  Box("ground", {0, 0, 0}, holder);
  // Only overrideArea is set and area keeps its default of 0. Area 0 therefore has to win over the
  // surface's 3 and not be taken as unset.
  Box("rock", {0, 1, 0}, holder)->GetGameObject().AddComponent<NavMeshModifier>()->overrideArea = true;
  NavMeshSourceGeometry geometry;
  NavMeshSceneSources::Collect(*surface, geometry);
  ASSERT_EQ(geometry.TriangleCount(), 24u);
  // Relies on the ground being collected before the rock, so that the first area entry belongs to
  // the ground and the last to the rock.
  EXPECT_EQ(geometry.Areas().front(), 3);
  EXPECT_EQ(geometry.Areas().back(), 0) << "the modifier's area 0, not the surface's default";
}

TEST_F(NavMeshSceneSourcesTest, AHeightFieldAMeshAndABallBakeIntoOneWalkableMesh) {
  // A flat height field (x 0..20), a mesh floor beyond it (x 20..40) and a
  // ball standing on the height field that paths must go round.
  GameObject* holder = Make("NavMesh");
  auto* surface = holder->AddComponent<NavMeshSurface>();
  surface->collectObjects = NavMeshCollectObjects::All;
  surface->buildSettings.cellSize = 0.25f;

  auto field = std::make_shared<HeightField>();
  field->samplesX = field->samplesZ = 11;
  // One height for each of the 11 x 11 samples, so this count must change along with the sample
  // counts. With 10 steps each way, samples lie 2 m apart in x and 1 m in z.
  field->heights.assign(121, 0.0f);
  field->size = {20, 10, 10};
  Make("Terrain")->AddComponent<TerrainCollider>()->SetHeightField(field);

  auto floor = std::make_shared<TriangleMesh>();
  // The quad begins at x = 20, exactly where the height field ends, so the two can bake into one
  // connected surface.
  floor->vertices = {{20, 0, 0}, {40, 0, 0}, {40, 0, 10}, {20, 0, 10}};
  // This winding makes the cross product of each triangle's first two edges point up, towards +y.
  // The reverse order would turn the floor face down.
  floor->indices = {0, 2, 1, 0, 3, 2};
  Make("Bridge deck")->AddComponent<MeshCollider>()->SetMesh(floor);

  GameObject* ball = Make("Boulder");
  ball->GetTransform().SetPosition({10, 0, 5});
  // The centre is at ground level, so the ball covers x 8..12 and z 3..7 there. The straight line
  // along z = 5 runs through its middle, with 3 m of field free on either side.
  ball->AddComponent<SphereCollider>()->SetRadius(2.0f);
  ball->AddComponent<NavMeshModifier>()->area = NavMeshArea::kNotWalkable;
  ball->GetComponent<NavMeshModifier>()->overrideArea = true;

  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshPath path;
  // Starts on the height field and ends on the mesh floor, so a complete path also proves that the
  // seam at x = 20 is joined. A straight path would have just two corners.
  ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 5}, {38, 0, 5}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_GT(path.corners.size(), 2u) << "it bends round the boulder";
  EXPECT_NEAR(path.corners.back().x, 38.0f, 0.3f);
}

TEST_F(NavMeshSceneSourcesTest, NothingToReadIsAnErrorNamingTheSurface) {
  // Has to exist before the build, because the error is logged during it.
  LogCapture capture(LogLevel::Error);
  auto* surface = Make("Empty NavMesh")->AddComponent<NavMeshSurface>();
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_EQ(surface->GetInstance(), nullptr);
  EXPECT_TRUE(capture.Contains("Empty NavMesh"));
}

}  // namespace
