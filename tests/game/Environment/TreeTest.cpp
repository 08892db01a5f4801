// Trees that fall apart under a felling skill and stand again, and what passes through them untouched.

#include "support/WorldFixture.h"

#include "Environment/TreeLeaves.h"
#include "Environment/TreeManager.h"
#include "Environment/TreeObject.h"
#include "Environment/TreePart.h"
#include "Environment/TreeSubCollider.h"
#include "Skills/SBOP_PracticeSkill.h"
#include "Skills/SO_PracticeSkill.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <memory>

namespace {

using engine::Vector3;

// Each test starts with one standing tree at the origin: a trunk trigger, a mesh, a crown, two
// loose chunks and a side trigger, all wired to one manager. Tests then move skill hits into it
// and watch which pieces are active. The world must go before the two skills, because hits placed
// in it point at them.
class TreeTest : public enginetest::WorldFixture {
 protected:
  static constexpr int kSkillLayer = 10;

  void SetUp() override {
    WorldFixture::SetUp();
    manager = Make("trees")->AddComponent<game::TreeManager>();
    // The mask holds bit 10 alone, so a hit on layer 6 does not match it.
    manager->SkillLayer = engine::LayerMask(1 << kSkillLayer);
    engine::GameObject* treeObject = Make("tree");
    treeObject->GetTransform().SetPosition({0, 0, 0});
    // The tree is built inactive and switched on at the end, so that its components first become
    // active with their references already set.
    treeObject->SetActive(false);
    auto* trunk = treeObject->AddComponent<engine::BoxCollider>();
    trunk->SetTrigger(true);
    trunk->SetSize({1.0f, 4.0f, 1.0f});
    tree = treeObject->AddComponent<game::TreeObject>();
    tree->treeManager = manager;
    standing = Make("standing", treeObject);
    tree->originMesh = standing;
    engine::GameObject* crown = Make("crown", treeObject);
    crown->GetTransform().SetLocalPosition({0, 3, 0});
    leaves = crown->AddComponent<game::TreeLeaves>();
    leaves->main_tree = tree;
    tree->leaves_part = leaves;
    // The tree stands at the origin, so the chunks sit at world heights 1.0 and 2.5.
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* chunk = Make("chunk", treeObject);
      chunk->GetTransform().SetLocalPosition({0, 1.0f + 1.5f * static_cast<float>(i), 0});
      chunk->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
      auto* body = chunk->AddComponent<engine::Rigidbody>();
      // Without gravity a chunk's sideways velocity and its place depend on pushes and on the
      // test, not on a fall.
      body->SetUseGravity(false);
      parts[i] = chunk->AddComponent<game::TreePart>();
      parts[i]->treeManager = manager;
      parts[i]->selfRigid = body;
      tree->tree_parts.emplace_back(parts[i]);
    }
    // This box spans x 2.5 to 3.5 while the trunk's ends at x 0.5, so a hit here can reach the
    // tree only through the sub collider.
    engine::GameObject* wide = Make("wide crown", treeObject);
    wide->GetTransform().SetLocalPosition({3, 3, 0});
    auto* wideBox = wide->AddComponent<engine::BoxCollider>();
    wideBox->SetTrigger(true);
    wideBox->SetSize({1, 1, 1});
    wide->AddComponent<game::TreeSubCollider>()->tree_main = tree;
    treeObject->SetActive(true);

    felling = std::make_unique<game::SO_PracticeSkill>();
    felling->isCanDestroyTree = true;
    // Keeps the default of isCanDestroyTree, the one setting in which it differs from the felling
    // skill.
    harmless = std::make_unique<game::SO_PracticeSkill>();
    Step();
  }
  void TearDown() override {
    // Hit objects hold raw pointers to the skills, so the world is destroyed while the skills
    // still exist.
    world.reset();
    felling.reset();
    harmless.reset();
  }

  // A skill's hit object arriving at `at` on `layer`.
  engine::GameObject* Swing(game::SkillBase* skill, const Vector3& at, int layer = kSkillLayer) {
    engine::GameObject* hit = Make("hit");
    hit->SetLayer(layer);
    // The hit spends one step far from the tree and is then moved in, so its arrival is a fresh
    // contact made with its skill already set.
    hit->GetTransform().SetPosition({20, 0, 0});
    hit->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* part = hit->AddComponent<game::SBOP_PracticeSkill>();
    part->shared_skill_base = skill;
    Step();
    hit->GetTransform().SetPosition(at);
    Step();
    return hit;
  }
  // Reads the mesh's own flag, which the tree switches off when it falls and on again when it
  // stands.
  bool Felled() const { return !standing->ActiveSelf(); }

  game::TreeManager* manager = nullptr;
  game::TreeObject* tree = nullptr;
  engine::GameObject* standing = nullptr;
  game::TreeLeaves* leaves = nullptr;
  game::TreePart* parts[2] = {};
  std::unique_ptr<game::SO_PracticeSkill> felling, harmless;
};

// SetUp never hides the pieces itself, so their being inactive after its one step is the tree's
// own doing.
TEST_F(TreeTest, AStandingTreeShowsNoneOfItsFallingPieces) {
  EXPECT_TRUE(standing->ActiveSelf());
  EXPECT_FALSE(leaves->GetGameObject().ActiveSelf());
  EXPECT_FALSE(parts[0]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(parts[1]->GetGameObject().ActiveSelf());
}

// The waits add up to 2.9, 3.1, 3.7, 5.4 and 5.6 s, so each change is caught between a check just
// before it and one just after it.
TEST_F(TreeTest, AFellingSkillBringsTheTreeDownAndItStandsAgainAfter5AndAHalfSeconds) {
  const Vector3 chunkAt = parts[1]->GetTransform().GetLocalPosition();
  engine::GameObject* hit = Swing(felling.get(), {0, 1, 0});
  ASSERT_TRUE(Felled());
  EXPECT_TRUE(leaves->GetGameObject().ActiveSelf());
  EXPECT_TRUE(parts[0]->GetGameObject().ActiveSelf());
  // The hit leaves at once, so that it does not touch the tree when it stands again and can enter
  // afresh for the second fall.
  hit->GetTransform().SetPosition({20, 0, 0});

  // The chunks are pushed away by the skill and move.
  parts[1]->GetTransform().SetLocalPosition(chunkAt + Vector3{0.7f, -0.4f, 0.2f});
  // The chunk was just displaced by hand, so finding it at chunkAt later proves that standing up
  // restores its place, however far the pushes carried it.
  Simulate(2.9f);
  EXPECT_TRUE(leaves->GetGameObject().ActiveSelf());
  Simulate(0.2f);  // 3.1 s: the crown is gone, the chunks are shrinking
  EXPECT_FALSE(leaves->GetGameObject().ActiveSelf());
  EXPECT_TRUE(parts[0]->GetGameObject().ActiveSelf());
  EXPECT_LT(parts[0]->GetTransform().GetLocalScale().x, 1.0f);
  Simulate(0.6f);  // 3.7 s: shrunk away
  EXPECT_FALSE(parts[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Felled());
  Simulate(1.7f);  // 5.4 s
  EXPECT_TRUE(Felled());
  Simulate(0.2f);  // 5.6 s
  EXPECT_FALSE(Felled());
  // Place and scale are restored while the chunks stay hidden, so the next fall starts from whole
  // pieces.
  EXPECT_EQ(parts[1]->GetTransform().GetLocalPosition(), chunkAt);
  EXPECT_EQ(parts[0]->GetTransform().GetLocalScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(parts[0]->GetGameObject().ActiveSelf());

  // And it falls again, whole.
  hit->GetTransform().SetPosition({0, 1, 0});
  Step();
  EXPECT_TRUE(Felled());
  EXPECT_TRUE(parts[1]->GetGameObject().ActiveSelf());
}

TEST_F(TreeTest, AHitOnTheWideCrownFellsTheTreeToo) {
  Swing(felling.get(), {3, 3, 0});
  EXPECT_TRUE(Felled());
}

// Each hit misses one condition: the first its skill's permission, the second the skill layer, and
// the stick has no skill component at all. The earlier hits stay where they are, and the tree
// still stands.
TEST_F(TreeTest, ASkillThatMayNotFellAndThePlayersOwnBodyPassThrough) {
  Swing(harmless.get(), {0, 1, 0});
  EXPECT_FALSE(Felled());
  Swing(felling.get(), {0, 2, 0}, /*player layer*/ 6);
  EXPECT_FALSE(Felled());
  engine::GameObject* plain = Make("stick");
  plain->AddComponent<engine::SphereCollider>();
  Step();
  EXPECT_FALSE(Felled());
}

TEST_F(TreeTest, AChunkIsPushedOnceAlongTheSkillsFacing) {
  Swing(felling.get(), {0, 1, 0});
  ASSERT_TRUE(parts[0]->GetGameObject().ActiveSelf());
  engine::GameObject* blast = Make("blast");
  blast->SetLayer(kSkillLayer);
  blast->GetTransform().SetPosition(parts[0]->GetTransform().GetPosition());
  // A yaw of 90 degrees turns the forward axis from +z to +x, which is why only the x velocity is
  // checked.
  blast->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
  auto* blastShape = blast->AddComponent<engine::SphereCollider>();
  blastShape->SetRadius(0.6f);
  blastShape->SetTrigger(true);  // as skill hitboxes are
  Step();
  EXPECT_TRUE(parts[0]->isAddForced);
  Step();  // the force acts in the next physics step
  const float vx = parts[0]->selfRigid->GetVelocity().x;
  EXPECT_GT(vx, 0.0f);
  Step();
  // A force added again in this step would raise the velocity by far more than the tolerance of
  // 0.001.
  EXPECT_NEAR(parts[0]->selfRigid->GetVelocity().x, vx, 1e-3f) << "pushed once, not every step";
}

}  // namespace
