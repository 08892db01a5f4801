// Behaviour trees from content: a tree asset loads through the asset
// database and a BehaviorTree component that names it runs it; a broken tree
// fails its asset naming the file and the node.

#include "engine/ai/AITypes.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/ai/BehaviorTreeData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A Repeater that never ends around a Sequence without children: two nodes, and a tree that is
// still running after any number of frames. One variable name has a space in it.
constexpr const char* kBrain = R"({"type": "BehaviorTreeData", "fields": {"definition": {
  "variables": [{"name": "Wander", "type": "Bool", "value": true},
                {"name": "Search Distance", "type": "Float", "value": 12}],
  "root": {"type": "Repeater", "name": "Loop", "fields": {"repeatForever": true},
           "children": [{"type": "Sequence", "name": "Idle"}]}}}})";

class AITypesTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The AI types must be in the registry before the database reads an asset or scene that names
    // them.
    RegisterAITypes(TypeRegistry::Instance());
    // The build list names the scene Camp before its file exists; the test that loads it writes
    // the file first.
    content.WriteBuildList({"Camp"});
    content.Write("assets/ai/Brain.json", kBrain);
  }
  // As a member it is made before SetUp writes to it and lives until TearDown is done.
  enginetest::TempContent content;
};

TEST_F(AITypesTest, ATreeAssetLoadsAndAComponentNamingItRunsIt) {
  auto* data = AssetDatabase::Current().Find<BehaviorTreeData>("ai/Brain");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->Tree(), nullptr);
  // The Repeater and its Sequence; the variables are not nodes.
  EXPECT_EQ(data->Tree()->NodeCount(), 2u);
  EXPECT_NE(data->Tree()->FindVariable("Search Distance"), nullptr);

  // The component names the tree by its asset id, and its three flags are all set to true so that
  // each can be seen to arrive from the scene.
  content.Write("scenes/Camp.json", R"({"objects": [{"name": "Wolf", "components": [
      {"type": "BehaviorTree", "fields": {"tree": {"asset": "ai/Brain"}, "behaviorName": "Wolf brain",
        "pauseWhenDisabled": true, "restartWhenComplete": true, "resetValuesOnRestart": true}}]}]})");
  auto op = world->GetSceneManager().LoadScene("Camp", LoadSceneMode::Single);
  ASSERT_FALSE(op->Failed()) << op->Error();
  auto* tree = GameObject::Find("Wolf")->GetComponent<BehaviorTree>();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->behaviorName, "Wolf brain");
  EXPECT_TRUE(tree->pauseWhenDisabled);
  EXPECT_TRUE(tree->restartWhenComplete);
  EXPECT_TRUE(tree->resetValuesOnRestart);
  // Compares pointers: an equal but separately parsed tree would fail here.
  EXPECT_EQ(tree->GetAsset(), data->Tree()) << "the component shares the asset's parsed tree";
  Step();
  // Still running after a frame because the root repeats forever; without that the empty Sequence
  // would have let the tree finish.
  EXPECT_TRUE(tree->IsRunning());
  ASSERT_NE(tree->GetVariable<bool>("Wander"), nullptr);
  EXPECT_TRUE(tree->GetVariable<bool>("Wander")->value);
}

TEST_F(AITypesTest, ABrokenTreeFailsItsAssetNamingTheFileAndTheNode) {
  // The JSON itself is well formed; the only fault is a child of a type that is not registered.
  content.Write("assets/ai/Broken.json", R"({"type": "BehaviorTreeData", "fields": {"definition": {
      "root": {"type": "Sequence", "children": [{"type": "NoSuchTask", "name": "Mystery"}]}}}})");
  LogCapture capture(LogLevel::Error);
  // A failed asset is null to the caller, and the reason is kept in Failures under the asset's id.
  EXPECT_EQ(AssetDatabase::Current().Find("ai/Broken"), nullptr);
  const auto& failures = AssetDatabase::Current().Failures();
  ASSERT_EQ(failures.count("ai/Broken"), 1u);
  const std::string& error = failures.at("ai/Broken");
  // The message must lead from the file through the field to the task type, so that the author of
  // the content can find the spot.
  EXPECT_NE(error.find("assets/ai/Broken.json"), std::string::npos) << error;
  EXPECT_NE(error.find("NoSuchTask"), std::string::npos) << error;
  EXPECT_NE(error.find("field 'definition'"), std::string::npos) << error;
}

}  // namespace
