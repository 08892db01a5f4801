// The enemies' tree assets: each loads with the game's types and declares the
// variables the code looks up; the island enemy's tree spots, chases and
// leashes back on a small fixture.

#include "TreeTaskFixture.h"

#include "support/GameContent.h"

#include "engine/ai/BehaviorTreeData.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/physics/CharacterController.h"

#include <filesystem>

using engine::TaskStatus;
using engine::Vector3;

namespace treetest {
namespace {

// Checks the shipped enemy tree assets as the game loads them. One test goes through the content
// folder and inspects each tree's declared variables without running it. The other runs a single
// asset on an enemy with a player in front of it, and follows the target variable and the enemy's
// own flags through spotting, closing in and giving up. Game content is set up once per suite,
// before any tree is looked up by id.
class EnemyTreeContentTest : public TreeTaskFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }

  // A missing id is recorded as a failure but still returns null, since a fatal assertion cannot
  // be used in a function that returns a value. Callers must check for null before using the tree.
  std::shared_ptr<const engine::BehaviorTreeAsset> LoadTree(const std::string& id) {
    auto* data = engine::AssetDatabase::Current().Find<engine::BehaviorTreeData>(id);
    EXPECT_NE(data, nullptr) << id;
    return data ? data->Tree() : nullptr;
  }
};

TEST_F(EnemyTreeContentTest, EveryEnemyTreeLoadsWithTheVariablesTheCodeNames) {
  // Must exist before the first load, or warnings raised while loading would escape the count at
  // the end.
  engine::LogCapture capture(engine::LogLevel::Warning);
  std::vector<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / "assets/ai")) {
    // The file name without its extension becomes the id, so a file with stem IslandEnemy gives
    // "ai/IslandEnemy". Anything else placed in this folder is treated as a tree too.
    ids.push_back("ai/" + entry.path().stem().string());
  }
  // Without a minimum, an empty folder would let the loop below pass having checked nothing.
  EXPECT_GE(ids.size(), 3u) << "the island enemies and the two island bosses";
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    auto tree = LoadTree(id);
    ASSERT_NE(tree, nullptr);
    const engine::SharedVariableBase* wander = tree->FindVariable("Wander");
    const engine::SharedVariableBase* search = tree->FindVariable("Search Distance");
    ASSERT_TRUE(wander && search);
    EXPECT_EQ(wander->ValueType(), std::type_index(typeid(bool)));
    EXPECT_EQ(search->ValueType(), std::type_index(typeid(float)));
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(EnemyTreeContentTest, IslandEnemySpotsChasesAndLeashesBack) {
  auto asset = LoadTree("ai/IslandEnemy");
  ASSERT_NE(asset, nullptr);
  TestEnemy* enemy = MakeEnemy("enemy", {0, 0, 0}, -1);
  auto* controller = enemy->GetGameObject().AddComponent<engine::CharacterController>();
  enemy->characterController = controller;
  Target* player = MakeTarget("player", {0, 0, 8}, 6, "Player");
  // Standing on the ground like a character, so the tree's aim point at chest height is inside it.
  player->GetGameObject().GetComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
  Step();
  auto* tree = enemy->GetGameObject().AddComponent<engine::BehaviorTree>();
  tree->SetAsset(asset);
  tree->EnableBehavior();

  Steps(10);
  EXPECT_EQ(Entity(*tree, "Target"), player) << "the player in view becomes the target";
  EXPECT_TRUE(enemy->IsTargetingPlayer);
  EXPECT_GE(enemy->holds, 1) << "the enemy takes up its weapon to fight";
  // Measured after the spotting frames, so the half unit has to be gained in the next 30 frames
  // alone.
  const float start = Vector3::Distance(enemy->GetTransform().GetPosition(), player->GetTransform().GetPosition());
  Steps(30);
  EXPECT_LT(Vector3::Distance(enemy->GetTransform().GetPosition(), player->GetTransform().GetPosition()), start - 0.5f)
      << "with no skill in range it closes in";

  // Placed relative to the enemy, so the gap is 40 however far the chase has carried it.
  player->GetTransform().SetPosition(enemy->GetTransform().GetPosition() + Vector3{0, 0, 40});
  Steps(3);
  EXPECT_EQ(Entity(*tree, "Target"), nullptr) << "out of chase range the target is let go";
  EXPECT_FALSE(enemy->IsTargetingPlayer);
  EXPECT_TRUE(enemy->IsHealAfterPatrolPending()) << "and the enemy walks back to patrol, healing later";
  // Losing the target must not end the tree.
  EXPECT_EQ(tree->ExecutionStatus(), TaskStatus::Running);
}

}  // namespace
}  // namespace treetest
