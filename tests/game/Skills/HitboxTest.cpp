// Hitboxes through the physics world: once per entity per window, continuous
// hits, hands, the player and ground layers, and the window's timing.
#include "SkillTestFixture.h"

#include <gtest/gtest.h>

using namespace skilltest;

namespace {

class HitboxTest : public SkillFixture {
 protected:
  // A user with a sphere hitbox of radius 1 around the origin that opens
  // 0.1 s after the start and stays open 0.3 s.
  void SetUp() override {
    SkillFixture::SetUp();
    user = MakeFighter("user", false);
    // Far outside the sphere, so the user's own body plays no part unless a test moves it in.
    user->GetTransform().SetPosition({0, 0, -10});
    definition = MakeDefinition("sweep", 0.4f, 0.6f, 0.8f);
    definition->hitboxType = game::HitboxType::Sphere;
    definition->Radius = 1.0f;
    definition->delay_start_useskill_time = 0.1f;
    definition->hitbox_end_time = 0.3f;
    definition->isSkillAttachWithBody = false;
    skill = MakeSkill(*user, *definition, "sweep", true);
    skill->GetTransform().SetPosition({0, 0, 0});
    hitbox = skill->GetGameObject().GetComponent<game::HitboxCollider>();
  }
  // Every collider goes on the same object, so several of them still belong to one entity. A
  // default box reaches 0.5 from its centre, which puts a target at x = 0.5 well inside the
  // sphere.
  Fighter* Target(const std::string& id, engine::Vector3 at, int colliders = 1) {
    Fighter* f = MakeFighter(id, false);
    f->GetTransform().SetPosition(at);
    for (int i = 0; i < colliders; ++i) f->GetGameObject().AddComponent<engine::BoxCollider>();
    return f;
  }
  void Open() {
    Use(*skill, *user);
    Step();
    // Just past the delay of 0.1 s, which leaves most of the 0.3 s window for the steps of the
    // test.
    Simulate(0.12f);
    // A failed assertion here leaves only this helper; the calling test goes on with its own
    // checks.
    ASSERT_TRUE(skill->hitbox_collider->IsEnabled());
  }

  Fighter* user = nullptr;
  JournalDef* definition = nullptr;
  JournalSkill* skill = nullptr;
  game::HitboxCollider* hitbox = nullptr;
};

TEST_F(HitboxTest, TheWindowOpensAfterItsDelayAndClosesOnTime) {
  EXPECT_FALSE(skill->hitbox_collider->IsEnabled()) << "shaped closed";
  auto* sphere = skill->GetGameObject().GetComponent<engine::SphereCollider>();
  EXPECT_EQ(sphere->GetRadius(), 1.0f);
  Use(*skill, *user);
  Step();
  // The checks sit close to both edges: about 0.08 and 0.12 s around the opening at 0.1, then
  // about 0.38 and 0.44 s around the closing at 0.4.
  Simulate(0.08f);
  EXPECT_FALSE(skill->hitbox_collider->IsEnabled());
  Simulate(0.04f);
  EXPECT_TRUE(skill->hitbox_collider->IsEnabled());
  Simulate(0.26f);
  EXPECT_TRUE(skill->hitbox_collider->IsEnabled());
  Simulate(0.06f);
  EXPECT_FALSE(skill->hitbox_collider->IsEnabled());
}

TEST_F(HitboxTest, WithoutAnEndTimeTheWindowSpansTheFullEndAndTheMoreTime) {
  // An end time of zero means that none was given, so the length comes from the full end of the
  // skill plus the extra time.
  definition->hitbox_end_time = 0.0f;
  definition->more_time_during_skill = 0.5f;
  Use(*skill, *user);
  Step();
  Simulate(0.12f);
  ASSERT_TRUE(skill->hitbox_collider->IsEnabled());
  Simulate(1.05f);  // opened at 0.1: closes at 0.1 + 0.6 + 0.5
  EXPECT_TRUE(skill->hitbox_collider->IsEnabled());
  Simulate(0.1f);
  EXPECT_FALSE(skill->hitbox_collider->IsEnabled());
}

TEST_F(HitboxTest, NoDelayOrACustomStartNeverOpensTheWindow) {
  // The unary plus turns each lambda into a plain function pointer; without it the two have
  // different types and can't share one list.
  for (auto setup : {+[](JournalDef& d) { d.delay_start_useskill_time = 0.0f; },
                     +[](JournalDef& d) { d.is_custom_time_start_hitbox = true; }}) {
    setup(*definition);
    Use(*skill, *user);
    bool opened = false;
    for (int i = 0; i < 60; ++i) {
      Step();
      // Looked at in every frame, since a window that opened and closed again would not show at
      // the end.
      opened = opened || skill->hitbox_collider->IsEnabled();
    }
    EXPECT_FALSE(opened);
    // Both settings go back to normal, so the second pass tests the custom start alone and not
    // together with a zero delay.
    definition->delay_start_useskill_time = 0.1f;
    definition->is_custom_time_start_hitbox = false;
  }
}

TEST_F(HitboxTest, TwoCollidersOfOneEnemyGiveOneHitAndTheUserIsNeverHit) {
  Fighter* enemy = Target("enemy", {0.5f, 0, 0}, 2);
  // The user now stands inside its own hitbox with a collider, so only the rule against hitting
  // oneself protects it.
  user->GetTransform().SetPosition({0, 0, 0.5f});
  user->GetGameObject().AddComponent<engine::BoxCollider>();
  // Placed again after the user has moved, so the sphere is around the origin whatever the move
  // did to it.
  skill->GetTransform().SetPosition({0, 0, 0});
  Open();
  Step();
  EXPECT_EQ(skill->hits, 1);
  EXPECT_TRUE(hitbox->IsTargetInHitbox(*enemy));
  EXPECT_FALSE(hitbox->IsTargetInHitbox(*user));
  // The skill's own hitbox reports -1 as its order.
  EXPECT_EQ(skill->lastOrder, -1);
}

TEST_F(HitboxTest, EntitiesMarkedAgainstSkillsOrWithoutAnEntityAreIgnored) {
  Fighter* ghost = Target("ghost", {0.5f, 0, 0});
  ghost->IsNocolliderWithSkill = true;
  Make("crate")->AddComponent<engine::BoxCollider>();
  Open();
  Step();
  EXPECT_EQ(skill->hits, 0);
  // Ignored bodies are not remembered either, so they never enter the list of entities already
  // hit.
  EXPECT_TRUE(hitbox->collidingEntitiesID.empty());
}

TEST_F(HitboxTest, LeavingAndComingBackHitsAgainOnlyForContinuousSkills) {
  for (bool continuous : {false, true}) {
    definition->isHitContinuous = continuous;
    // Two seconds keep the window open through leaving and coming back. With 0.3 s a second hit
    // could be missing just because the window had closed.
    definition->hitbox_end_time = 2.0f;
    skill->hits = skill->leaves = 0;
    Fighter* enemy = Target(continuous ? "walker2" : "walker", {0.5f, 0, 0});
    Open();
    Step();
    ASSERT_EQ(skill->hits, 1);
    enemy->GetTransform().SetPosition({5, 0, 0});
    Steps(2);
    // Only a continuous skill is told about the leave, and the same leave makes the entity count
    // as new when it returns.
    EXPECT_EQ(skill->leaves, continuous ? 1 : 0);
    if (continuous) {
      EXPECT_EQ(skill->lastHitPos, (engine::Vector3{0, 0, 0}));
    }
    enemy->GetTransform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(skill->hits, continuous ? 2 : 1) << continuous;
    skill->CancelOrDoneSkill();
    enemy->GetGameObject().SetActive(false);
    // The next pass reuses this skill, so the cancelled use has to end before it can be started
    // again.
    StepUntil([&] { return !skill->isSkillStart; });
  }
}

TEST_F(HitboxTest, ClosingAndReopeningHitsTheSameEnemyAgain) {
  Target("enemy", {0.5f, 0, 0});
  Open();
  Step();
  EXPECT_EQ(skill->hits, 1);
  StepUntil([&] { return !skill->isSkillStart; });
  // The end of the use empties the memory of hit entities; otherwise the second window would skip
  // this enemy.
  EXPECT_TRUE(hitbox->collidingEntitiesID.empty());
  Open();
  Step();
  EXPECT_EQ(skill->hits, 2);
}

TEST_F(HitboxTest, HitPointsAreMeasuredFromTheHandOfTheBlow) {
  Target("enemy", {0, 0, 0});  // a unit box around the origin
  user->left_hand_pos = &Make("left")->GetTransform();
  user->left_hand_pos->SetPosition({-5, 0, 0});
  user->right_hand_pos = &Make("right")->GetTransform();
  user->right_hand_pos->SetPosition({5, 0, 0});
  // The hit point is the point of the box nearest to the hand: from x = -5 that is -0.5, from x =
  // 5 it is 0.5. With no side given the right hand is used.
  const struct {
    game::DamageSide side;
    float x;
  } cases[] = {{game::DamageSide::Left, -0.5f}, {game::DamageSide::Right, 0.5f}, {game::DamageSide::None, 0.5f}};
  for (const auto& c : cases) {
    skill->current_damage_side = c.side;
    Open();
    Step();
    EXPECT_FLOAT_EQ(skill->lastHitPos.x, c.x) << static_cast<int>(c.side);
    StepUntil([&] { return !skill->isSkillStart; });
  }
}

TEST_F(HitboxTest, PlayerAndGroundLayersAreReportedAsTouches) {
  Fighter* player = Target("player", {0.5f, 0, 0});
  player->GetGameObject().SetLayer(game::GlobalVariables::playerLayerNumber);
  engine::GameObject* ground = Make("ground");
  ground->SetLayer(game::GlobalVariables::groundLayerNumber);
  // The unit box reaches from y = -1 to 0, so its top runs through the centre of the sphere.
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>();

  // With both switches off the player is hit as an entity and the ground ignored.
  Open();
  Step();
  EXPECT_EQ(skill->hits, 1);
  EXPECT_EQ(skill->groundTouches + skill->playerTouches, 0);
  StepUntil([&] { return !skill->isSkillStart; });

  hitbox->IsCanColliderPlayer = true;
  hitbox->IsCanColliderGround = true;
  Open();
  Step();
  // The counter is not reset between the two uses: 1 is the hit from the first one, and the second
  // added none.
  EXPECT_EQ(skill->hits, 1) << "a player touch instead of a hit";
  EXPECT_EQ(skill->playerTouches, 1);
  EXPECT_EQ(skill->groundTouches, 1);
  EXPECT_EQ(skill->lastContact, (engine::Vector3{0, 0, 0})) << "a trigger touch has no contact point";
}

}  // namespace
