// Mesh, height-field and material assets: their file forms load (or fail
// naming the file and field), renderers and colliders in scene data use them,
// and clones keep naming them.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/HeightFieldAsset.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjMeshReader.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// ---- OBJ text ---------------------------------------------------------------

TEST(ObjMeshReaderTest, QuadBecomesTwoTrianglesMirroredIntoTheEnginesFrame) {
  // Mixes in what exporters write: a comment, a CRLF ending, group and material lines without
  // geometry, and a negative index. -1 counts back from the latest vertex, so here it is vertex 4.
  const char* text =
      "# a quad in the x-y plane facing +z in a right-handed tool\n"
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\r\n"
      "vt 0 0\nvt 1 1\n"
      "g side\nusemtl stone\n"
      "f 1/1 2/1 3/2 -1/2\n";
  Result<MeshGeometry> mesh = ObjMeshReader::Read(text, "quad.obj");
  ASSERT_TRUE(mesh.Ok()) << mesh.Error();
  // The corners are four different position and uv pairs (1/1, 2/1, 3/2, 4/2), so the two
  // triangles share four vertices.
  ASSERT_EQ(mesh->vertices.size(), 4u);
  // The mirroring negates x.
  EXPECT_EQ(mesh->vertices[1], Vector3(-1.0f, 0.0f, 0.0f));
  // The quad is fanned from its first corner into 0, 1, 2 and 0, 2, 3. The mirroring turns faces
  // inside out, so the last two indices of each triangle are swapped to keep the front side in
  // front.
  EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(mesh->uv.size(), 4u);
  EXPECT_TRUE(mesh->normals.empty());
  // An empty string means that Check() found nothing wrong.
  EXPECT_EQ(mesh->Check(), "");
}

TEST(ObjMeshReaderTest, CornersSharingAPositionButNotANormalStaySeparate) {
  // Two faces on the same three positions with opposite normals. Merging by position alone would
  // leave 3 vertices and lose one side's normals; merging by the full corner gives 6.
  const char* text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn 0 0 -1\nf 1//1 2//1 3//1\nf 1//2 3//2 2//2\n";
  Result<MeshGeometry> mesh = ObjMeshReader::Read(text, "two.obj");
  ASSERT_TRUE(mesh.Ok()) << mesh.Error();
  EXPECT_EQ(mesh->vertices.size(), 6u);
  // The mirroring runs along x, so a normal along z comes through unchanged.
  EXPECT_EQ(mesh->normals[0], Vector3(0.0f, 0.0f, 1.0f));
}

// The error is a fragment to look for, so a case can check as much or as little of the message as
// it needs.
struct BadObj {
  const char* text;
  const char* error;
};

class ObjMeshReaderErrorTest : public ::testing::TestWithParam<BadObj> {};

TEST_P(ObjMeshReaderErrorTest, NamesTheSourceAndTheLine) {
  Result<MeshGeometry> mesh = ObjMeshReader::Read(GetParam().text, "bad.obj");
  ASSERT_FALSE(mesh.Ok());
  EXPECT_NE(mesh.Error().find(GetParam().error), std::string::npos) << mesh.Error();
}

// Lines are counted from 1. OBJ also numbers vertices from 1, which is why 0 is refused as a
// number rather than as out of range, and why 4 of 3 is one too far. A text without faces has no
// single line to blame, so its message names just the source.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjMeshReaderErrorTest,
    ::testing::Values(BadObj{"v 0 0\n", "bad.obj: line 1: expected three finite numbers"},
                      BadObj{"v 0 0 0\nv 1 0 nan\n", "line 2"},
                      BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: face refers to item 4 of 3"},
                      BadObj{"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
                      BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 x 3\n", "is not a vertex number"},
                      BadObj{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "is not a vertex number"},
                      BadObj{"v 0 0 0\n", "bad.obj: no faces"}));

// ---- assets in content ------------------------------------------------------

class RenderAssetTest : public enginetest::WorldFixture {
 protected:
  // The types are registered before any lookup, because an asset's "type" and a scene's component
  // types are found by name. The files are written here but read when a test first asks for them.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterRenderTypes(TypeRegistry::Instance());
    RegisterPhysicsTypes(TypeRegistry::Instance());
    // Lists the scene for the build; its file is written by the test that loads it.
    content.WriteBuildList({"Yard"});
    content.Write("assets/mesh/Tri.json", R"({"type": "MeshAsset", "fields": {"mesh": {
      "vertices": [[0, 0, 0], [0, 0, 2], [3, 0, 0]], "indices": [0, 1, 2]}}})");
    // One quad, 1 wide and 2 high, which the reader splits into two triangles and mirrors to x
    // from -1 to 0.
    content.Write("assets/mesh/Box.obj", "v 0 0 0\nv 1 0 0\nv 1 2 0\nv 0 2 0\nf 1 2 3 4\n");
    content.Write("assets/mesh/Box.json", R"({"type": "MeshAsset", "fields": {"objFile": "mesh/Box.obj"}})");
    // Three rows of two samples: rows run along z and the samples within a row along x. Heights
    // are fractions of the size's y, here 4.
    content.Write("assets/ground/Hills.json", R"({"type": "HeightFieldAsset", "fields": {"size": [10, 4, 20],
      "heights": [[0, 0.5], [1, 0.5], [0, 0]]}})");
    content.Write("assets/look/Glass.json", R"({"type": "MaterialAsset", "fields": {"shader": "Test/Glass",
      "color": [0.2, 0.4, 0.6, 0.5], "mainTexture": "glass_albedo", "renderingMode": "Transparent"}})");
  }
  AssetDatabase& Assets() { return AssetDatabase::Current(); }
  // Find() has to come first: it attempts the load, and the reason is then looked up in
  // Failures(). An id without a recorded failure gives an empty string, which makes the callers'
  // searches fail.
  std::string FailureOf(const std::string& id) {
    LogCapture capture(LogLevel::Error);
    EXPECT_EQ(Assets().Find(id), nullptr) << id;
    auto it = Assets().Failures().find(id);
    return it == Assets().Failures().end() ? std::string() : it->second;
  }
  // A member of the fixture, so a fresh set of files exists for each test and stays there while
  // its body runs.
  enginetest::TempContent content;
};

TEST_F(RenderAssetTest, MeshAssetsLoadFromTheJsonAndTheObjForm) {
  auto* tri = Assets().Find<MeshAsset>("mesh/Tri");
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->Geometry().TriangleCount(), 1u);
  EXPECT_EQ(tri->GetBounds().min(), Vector3(0.0f, 0.0f, 0.0f));
  // Vertices given as JSON are taken as they stand, with no mirroring: x stays positive.
  EXPECT_EQ(tri->GetBounds().max(), Vector3(3.0f, 0.0f, 2.0f));
  auto* box = Assets().Find<MeshAsset>("mesh/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Geometry().TriangleCount(), 2u);
  // The OBJ form is mirrored, so the largest x is 0 and not the 1 written in the file.
  EXPECT_EQ(box->GetBounds().max(), Vector3(0.0f, 2.0f, 0.0f));
}

struct BadAsset {
  const char* text;
  const char* error;
};

// The fixture already derives from the test base class, so it adds the parameter interface alone;
// TestWithParam would bring in that base a second time.
class RenderAssetErrorTest : public RenderAssetTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(RenderAssetErrorTest, BrokenAssetFailsNamingTheFileAndTheField) {
  // Written before the first lookup of this id, so the broken text is what gets loaded.
  content.Write("assets/bad/Thing.json", GetParam().text);
  const std::string error = FailureOf("bad/Thing");
  EXPECT_NE(error.find("bad/Thing.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Positions in the messages count from 0: "index 2 (1)" is the third index, with value 1, where a
// single vertex allows just 0. Two indices are refused because triangles need a multiple of three.
// Inline OBJ errors carry the source name "OBJ text" and the reader's own line number, while
// objFile errors carry the path. A single row of heights is refused because a surface needs two
// samples each way.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderAssetErrorTest,
    ::testing::Values(
        BadAsset{R"({"type": "MeshAsset", "fields": {"mesh": {"vertices": [[0, 0, 0]], "indices": [0, 0, 1]}}})",
                 "field 'mesh': index 2 (1) is past the 1 vertices"},
        BadAsset{R"({"type": "MeshAsset", "fields": {"mesh": {"vertices": [[0, 0, 0]], "indices": [0, 0]}}})",
                 "do not make a list of triangles"},
        BadAsset{R"({"type": "MeshAsset", "fields": {"mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
                     "indices": [0, 1, 2], "normals": [[0, 1, 0]]}}})",
                 "1 normals for 3 vertices"},
        BadAsset{R"({"type": "MeshAsset", "fields": {"mesh": {"vertices": [[0, 0, "x"]], "indices": [0, 0, 0]}}})",
                 "mesh.vertices[0]"},
        BadAsset{R"({"type": "MeshAsset", "fields": {"obj": "v 0 0 0\nf 1 1"}})", "field 'obj': OBJ text: line 2"},
        BadAsset{R"({"type": "MeshAsset", "fields": {"objFile": "../secret.obj"}})",
                 "must be a path below the assets folder"},
        BadAsset{R"({"type": "MeshAsset", "fields": {"objFile": "mesh/Missing.obj"}})",
                 "field 'objFile': mesh/Missing.obj: file not found"},
        BadAsset{R"({"type": "HeightFieldAsset", "fields": {"heights": [[0, 0.5], [1]]}})",
                 "field 'heights[1]': row of 1 samples; the first row has 2"},
        BadAsset{R"({"type": "HeightFieldAsset", "fields": {"heights": [[0, 0.5], [1, 1.5]]}})",
                 "field 'heights[1][1]': a height sample is 0..1"},
        BadAsset{R"({"type": "HeightFieldAsset", "fields": {"heights": [[0, 0.5]]}})", "at least 2 x 2"},
        BadAsset{R"({"type": "MaterialAsset", "fields": {"renderingMode": "Glowing"}})", "renderingMode"}));

TEST_F(RenderAssetTest, HeightFieldSamplesBilinearlyAndHoldsItsEdges) {
  auto* hills = Assets().Find<HeightFieldAsset>("ground/Hills");
  ASSERT_NE(hills, nullptr);
  EXPECT_EQ(hills->SamplesX(), 2);
  EXPECT_EQ(hills->SamplesZ(), 3);
  // Samples lie 10 apart both ways: 10 over one gap in x, 20 over two gaps in z. Here the point is
  // exactly on a sample of 1, so the height is 1 * 4. Halfway to the neighbour of 0.5 gives 0.75 *
  // 4 = 3, and halfway between rows 0 and 1 gives 0.5 * 4 = 2.
  EXPECT_FLOAT_EQ(hills->SampleHeight(0.0f, 10.0f), 4.0f);   // row z = 1, x = 0: sample 1
  EXPECT_FLOAT_EQ(hills->SampleHeight(5.0f, 10.0f), 3.0f);   // halfway to 0.5
  EXPECT_FLOAT_EQ(hills->SampleHeight(0.0f, 5.0f), 2.0f);    // halfway between rows 0 and 1
  // The position is held to x = 0 and z = 20, which is the first sample of the last row, with
  // value 0.
  EXPECT_FLOAT_EQ(hills->SampleHeight(-5.0f, 99.0f), 0.0f);  // outside: the far corner
}

TEST_F(RenderAssetTest, RenderersAndCollidersInSceneDataUseTheAssets) {
  // Declared before the scene loads, so the material can find its shader by name.
  Shader::Declare("Test/Glass");
  // The second material is null on purpose: the empty slot must be kept, because a slot's position
  // matters to the renderer. Mesh, collider and filter name the same asset by id.
  content.Write("scenes/Yard.json", R"({"objects": [
    {"name": "Pane", "components": [
      {"type": "MeshRenderer", "fields": {"materials": [{"asset": "look/Glass"}, null]}},
      {"type": "MeshFilter", "fields": {"mesh": {"asset": "mesh/Tri"}}},
      {"type": "MeshCollider", "fields": {"sharedMesh": {"asset": "mesh/Tri"}}}]},
    {"name": "Pane 2", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": "look/Glass"}]}}]},
    {"name": "Ground", "components": [{"type": "TerrainCollider", "fields": {"heightField": {"asset": "ground/Hills"}}}]}]})");
  // No frame is stepped between this call and the lookups below, so the objects have to exist once
  // it returns.
  auto op = world->GetSceneManager().LoadScene("Yard", LoadSceneMode::Single);
  ASSERT_FALSE(op->Failed()) << op->Error();
  GameObject* pane = GameObject::Find("Pane");
  auto* renderer = pane->GetComponent<MeshRenderer>();
  ASSERT_EQ(renderer->GetSharedMaterials().size(), 2u);
  // Without an index this is the material in the first slot.
  const std::shared_ptr<Material> glass = renderer->GetSharedMaterial();
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(renderer->GetSharedMaterials()[1], nullptr);
  // Compares pointers, not contents: two renderers naming one asset must hold the same object, so
  // a change to it shows on both.
  EXPECT_EQ(glass, GameObject::Find("Pane 2")->GetComponent<MeshRenderer>()->GetSharedMaterial())
      << "one shared material";
  EXPECT_EQ(glass->GetShader(), Shader::Find("Test/Glass"));
  EXPECT_EQ(glass->GetMainColor(), Color(0.2f, 0.4f, 0.6f, 0.5f));
  ASSERT_NE(glass->GetMainTexture(), nullptr);
  EXPECT_EQ(glass->GetMainTexture()->GetName(), "glass_albedo");
  // The asset file gives neither a queue nor a keyword; both follow from its "Transparent"
  // rendering mode.
  EXPECT_EQ(glass->renderQueue, 3000);
  EXPECT_TRUE(glass->IsKeywordEnabled("_ALPHABLEND_ON"));
  // The filter fits the renderer's bounds to the mesh.
  EXPECT_EQ(renderer->localBounds.max(), Vector3(3.0f, 0.0f, 2.0f));
  // The colliders took the geometry through their code API.
  const auto& mesh = pane->GetComponent<MeshCollider>()->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // The same order as in the asset's JSON, so the collider keeps the winding.
  EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2}));
  const auto& field = GameObject::Find("Ground")->GetComponent<TerrainCollider>()->GetHeightField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->samplesX, 2);
  EXPECT_EQ(field->samplesZ, 3);
  EXPECT_EQ(field->size, Vector3(10.0f, 4.0f, 20.0f));

  // A clone names the same assets; a renderer's own copy is not an asset's.
  GameObject* copy = Instantiate(*pane);
  // The same pointer again: cloning copies the reference to the asset and does not duplicate the
  // material.
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->GetSharedMaterial(), glass);
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->GetSharedMesh(), Assets().Find<MeshAsset>("mesh/Tri"));
  EXPECT_NE(copy->GetComponent<MeshCollider>()->GetMesh(), nullptr);
  // Asked for after the clone was checked, since it yields a material separate from the shared
  // one. The copy has an empty asset id, so it cannot be mistaken for the asset, while the shared
  // one keeps its id.
  const std::shared_ptr<Material> own = renderer->GetMaterial();
  EXPECT_NE(own, glass);
  EXPECT_TRUE(own->GetAssetId().empty());
  EXPECT_EQ(glass->GetAssetId(), "look/Glass");
}

TEST_F(RenderAssetTest, MaterialOfAShaderDeclaredLaterFindsItOnALaterUse) {
  // Names a shader that nobody has declared yet. The asset must still load, with a null shader,
  // and not count as broken.
  content.Write("assets/look/Late.json", R"({"type": "MaterialAsset", "fields": {"shader": "Test/Late"}})");
  auto* late = Assets().Find<MaterialAsset>("look/Late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->GetSharedMaterial()->GetShader(), nullptr);
  Shader::Declare("Test/Late");
  // The name is looked up again on this later call, so an asset loaded too early is not stuck
  // without its shader.
  EXPECT_EQ(late->GetSharedMaterial()->GetShader(), Shader::Find("Test/Late"));
  // With no rendering mode in the file the queue is 2000, against 3000 for the transparent
  // material above.
  EXPECT_EQ(late->GetSharedMaterial()->renderQueue, 2000);
}

}  // namespace
