// The boss skill's ground marker (hidden until asked, grows in 0.4 s,
// hidden at once) and the agent fitted to the model's feet.

#include "EnemyTestFixture.h"

#include "Human/Enemy/BossSkillRange.h"
#include "Human/Enemy/EditNavmeshOffset.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Vector3;

namespace enemytest {
namespace {

// Checks two small components through the values they write: the marker's local scale over time
// and the agent's base offset after one frame. The fixture adds nothing of its own and only groups
// the tests.
class MarkerTest : public EnemyFixture {};

TEST_F(MarkerTest, TheMarkerGrowsWhereAskedAndAHideMidGrowLeavesItAtZero) {
  auto* marker = Make("marker")->AddComponent<BossSkillRange>();
  engine::Transform& t = marker->GetTransform();
  EXPECT_EQ(t.GetLocalScale(), (Vector3{0, 0, 0})) << "nothing shows before a skill asks";
  marker->DisplaySkillRange(Vector3{3, 0, 4}, 6.0f);
  EXPECT_EQ(t.GetPosition(), (Vector3{3, 0, 4}));
  Simulate(0.2f);
  // Halfway through the growth; only the open range is checked, so the easing curve may change
  // freely.
  const float mid = t.GetLocalScale().x;
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 6.0f);
  marker->HideSkillRange();
  EXPECT_EQ(t.GetLocalScale(), (Vector3{0, 0, 0}));
  // Longer than the 0.2 s of growth that was left, so a tween still alive would have reached 6 by
  // now.
  Simulate(0.5f);
  EXPECT_EQ(t.GetLocalScale(), (Vector3{0, 0, 0})) << "the killed tween does not finish";
  marker->DisplaySkillRange(Vector3{0, 0, 0}, 2.0f);
  Step();
  EXPECT_LT(t.GetLocalScale().x, 2.0f) << "it grows again from zero";
  Simulate(0.5f);
  EXPECT_FLOAT_EQ(t.GetLocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(t.GetLocalScale().y, 2.0f);
  EXPECT_FLOAT_EQ(t.GetLocalScale().z, 2.0f);
}

TEST_F(MarkerTest, TheAgentSitsAtTheModelsFeetAfterTheFirstFrame) {
  engine::GameObject* parent = Make("group");
  engine::GameObject* go = Make("enemy", parent);
  go->GetTransform().SetLocalPosition(Vector3{1, 0.85f, 2});
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  go->AddComponent<EditNavmeshOffset>();
  Step();
  // The offset is the negated local height, 0.85 here, which brings the agent back down to the
  // parent's level.
  EXPECT_FLOAT_EQ(agent->baseOffset, -0.85f);
}

}  // namespace
}  // namespace enemytest
