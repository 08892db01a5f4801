// Content files written to break the loader: nesting far past the limit and
// exactly at it, numbers beyond double range, field readers that throw. Each
// is an error naming the file (or loads, at the limit); none takes the game down.

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/ContentFile.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/JsonText.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/TestContent.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A component whose field reader trusts its JSON, as hand-written readers may.
class Trusting : public Component {
 public:
  int value = 0;
};

// `generations` objects, each the only child of the one before; the last has an
// empty "children" list, so the text nests 2 * generations (+ `extra`) deep.
std::string Chain(int generations) {
  std::string text;
  for (int i = 0; i < generations; ++i) text += R"({"name": "G)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < generations; ++i) text += "]}";
  return text;
}

class HostileContentTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    enginetest::RegisterTestTypes(TypeRegistry::Instance());
    TypeRegistry::Instance()
        .RegisterComponent<Trusting>("Trusting")
        .Base<Component>()
        .FieldWith(
            "value", [](Trusting& t, const Json& v, LoadContext&) { return t.value = v.get<int>(), true; },
            [](const Trusting& t, Json& out, WriteContext&) { out = t.value; });
    content.WriteBuildList({"Test"});
  }

  AsyncOperationPtr LoadScene(const std::string& text) {
    content.Write("scenes/Test.json", text);
    return world->GetSceneManager().LoadScene("Test", LoadSceneMode::Additive);
  }

  enginetest::TempContent content;
};

TEST_F(HostileContentTest, SceneNestedFarPastTheLimitIsDamaged) {
  LogCapture capture;
  auto op = LoadScene(R"({"objects": [)" + Chain(10000) + "]}");
  ASSERT_TRUE(op->Failed());
  EXPECT_EQ(op->Error().rfind("scenes/Test.json: damaged: nested deeper than 256", 0), 0u) << op->Error();
  EXPECT_EQ(GameObject::Find("G0"), nullptr);
}

TEST_F(HostileContentTest, SceneAtTheLimitLoadsAndItsDeepestObjectClones) {
  // {"objects": [ ... ]} takes two levels; 127 generations take the other 254.
  const std::string text = R"({"objects": [)" + Chain(127) + "]}";
  ASSERT_TRUE(CheckJsonNesting(text).empty());
  ASSERT_FALSE(CheckJsonNesting(text, kMaxJsonDepth - 1).empty()) << "the file must sit exactly at the limit";
  auto op = LoadScene(text);
  ASSERT_FALSE(op->Failed()) << op->Error();
  GameObject* root = GameObject::Find("G0");
  ASSERT_NE(root, nullptr);
  GameObject* clone = Instantiate(*root);
  ASSERT_NE(clone, nullptr);
  Transform* t = &clone->GetTransform();
  int depth = 1;
  while (t->GetChildCount() > 0) t = t->GetChild(0), ++depth;
  EXPECT_EQ(depth, 127);
}

TEST_F(HostileContentTest, PrefabAtTheLimitPlacesAndOnePastItIsDamaged) {
  content.Write("prefabs/Deep.json", Chain(128));
  content.Write("prefabs/TooDeep.json", R"({"children": [)" + Chain(128) + "]}");
  auto op = LoadScene(R"({"objects": [{"prefab": "prefabs/Deep", "name": "Placed"}]})");
  ASSERT_FALSE(op->Failed()) << op->Error();
  EXPECT_NE(GameObject::Find("Placed"), nullptr);
  LogCapture capture;
  auto bad = LoadScene(R"({"objects": [{"prefab": "prefabs/TooDeep"}]})");
  ASSERT_TRUE(bad->Failed());
  EXPECT_TRUE(capture.Contains("prefabs/TooDeep.json: damaged: nested deeper than 256", LogLevel::Error));
}

TEST_F(HostileContentTest, NumberBeyondDoubleRangeIsAnErrorNamingTheFile) {
  LogCapture capture;
  auto op = LoadScene(R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
  ASSERT_TRUE(op->Failed());
  EXPECT_EQ(op->Error().rfind("scenes/Test.json: not valid JSON", 0), 0u) << op->Error();

  content.Write("assets/Big.json", R"({"type": "TestAsset", "fields": {"number": 1e400}})");
  EXPECT_EQ(AssetDatabase::Current().Find("Big"), nullptr);
  EXPECT_TRUE(capture.Contains("assets/Big.json: not valid JSON", LogLevel::Error));
}

TEST_F(HostileContentTest, AFieldReaderThatThrowsFailsTheLoadAtItsField) {
  LogCapture capture;
  auto op =
      LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Trusting", "fields": {"value": "x"}}]}]})");
  ASSERT_TRUE(op->Failed());
  EXPECT_NE(op->Error().find("scenes/Test.json: object 'A', component 'Trusting', field 'value': damaged:"),
            std::string::npos)
      << op->Error();
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(HostileContentTest, IdsCannotNameFilesOutsideTheContentFolders) {
  // A real file one folder up from assets/ and prefabs/: reachable only by climbing out.
  content.Write("Outside.json", R"({"type": "TestAsset", "fields": {"number": 5}})");
  LogCapture capture;
  EXPECT_EQ(AssetDatabase::Current().Find("../Outside"), nullptr);
  EXPECT_TRUE(capture.Contains("assets/../Outside.json: not an asset id", LogLevel::Error));
  EXPECT_EQ(PrefabLibrary::Current().Get("prefabs/../Outside"), nullptr);
  EXPECT_TRUE(capture.Contains("prefabs/../Outside.json: not a prefab id", LogLevel::Error));
  for (const char* id : {"", "/etc/passwd", "a//b", "./a", "a/..", "a\\..\\b"}) {
    EXPECT_FALSE(IsContentId(id)) << id;
  }
  EXPECT_TRUE(IsContentId("shared/LaunchCount"));
  EXPECT_TRUE(IsContentId("a..b/c"));
}

}  // namespace
