// The enemies' action and condition tasks on small fixtures: an enemy-like
// entity, a target, and skills from the skill tests' journal pair.

#include "TreeTaskFixture.h"

#include "NPC_Behaviour_Tree/LoopDoSkill.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

#include <cmath>

using engine::TaskStatus;
using engine::Vector3;

namespace treetest {
namespace {

// A list of variable declarations without enclosing brackets, to be inserted into a tree's JSON.
// Tasks bind to them by name. "Done" starts as true and the three references start empty, and
// several tests below depend on those starting values.
constexpr const char* kVars =
    R"({"name": "Target", "type": "EntityBase", "value": null},
       {"name": "Next", "type": "SkillObjectPart", "value": null},
       {"name": "Source", "type": "EntityBase", "value": null},
       {"name": "Done", "type": "Bool", "value": true},
       {"name": "Wait", "type": "Float", "value": 0})";

class ActionConditionTaskTest : public TreeTaskFixture {
 protected:
  // An enemy whose main weapon holds one journal skill per entry of `ends`
  // (the full-end time of each definition), with cooldowns of `cooldown`.
  TestEnemy* ArmedEnemy(std::vector<float> ends, float cooldown = 0.0f) {
    // The pool, the weapon and the enemy refer to each other, and all three links are in place
    // before the first frame runs.
    TestEnemy* enemy = MakeEnemy("enemy", {0, 0, 0}, -1);
    auto* pool = enemy->GetGameObject().AddComponent<game::EnemySkillPool>();
    pool->enemy = enemy;
    auto* weapon = Make("enemy-weapon", &enemy->GetGameObject())->AddComponent<game::WeaponObjectPart>();
    pool->enemy_weapon = weapon;
    enemy->enemySkillPool = pool;
    {
      // The weapon has no shared definition here: it only carries the skill lists.
      engine::LogCapture quiet(engine::LogLevel::Error);
      Step();
    }
    for (size_t i = 0; i < ends.size(); ++i) {
      // The three times derive from the one entry: 0.6 gives 0.3, 0.6 and 0.7, so the full end
      // falls between the other two.
      skilltest::JournalDef* d = MakeDefinition("skill" + std::to_string(i), ends[i] * 0.5f, ends[i], ends[i] + 0.1f);
      d->skill_cooldown = cooldown;
      skills.push_back(MakeSkillFor(*enemy, *d, "skill" + std::to_string(i)));
      // The definition list and the skill object list run in parallel: slot i of both must
      // describe the same skill. The slots already exist, so `ends` may not have more entries than
      // the weapon has slots.
      weapon->Weapon_Skill_SO_List[i] = d;
      weapon->Weapon_Skill_SKOP_List[i] = skills.back();
    }
    return enemy;
  }
  skilltest::JournalSkill* MakeSkillFor(game::EntityBase& user, skilltest::JournalDef& d, const std::string& tag) {
    // The skill sits on a child object of its user, and its tag and journal are set before Init
    // runs.
    engine::GameObject* go = Make(tag, &user.GetGameObject());
    auto* skill = go->AddComponent<skilltest::JournalSkill>();
    skill->tag = tag;
    skill->journal = &journal;
    // Init hands back the skill itself on success, which is what the check relies on.
    EXPECT_EQ(skill->Init(&d, nullptr, &user, nullptr, nullptr, nullptr), skill);
    return skill;
  }

  // In the order of their creation, so with one armed enemy the index here is also the weapon slot
  // and the skill id. The objects belong to the world.
  std::vector<skilltest::JournalSkill*> skills;
};

// Game time of every start of each skill while the tree runs for `seconds`.
std::vector<std::pair<double, int>> RunRotation(ActionConditionTaskTest& test, engine::World& world,
                                                const std::vector<skilltest::JournalSkill*>& skills, float seconds) {
  (void)test;
  // The last start count seen for each skill; a difference from the skill's own counter means it
  // was started during the latest frame.
  std::vector<int> seen(skills.size(), 0);
  std::vector<std::pair<double, int>> starts;
  // Time is cut into steps of 0.02 seconds, so 16 seconds take about 800 frames.
  const int frames = static_cast<int>(seconds / 0.02f);
  for (int f = 0; f < frames; ++f) {
    world.Frame(0.02f);
    for (size_t i = 0; i < skills.size(); ++i) {
      // Two starts of one skill within a single frame would be recorded as one entry.
      if (skills[i]->starts != seen[i]) {
        seen[i] = skills[i]->starts;
        starts.emplace_back(engine::Time::GameTime(), static_cast<int>(i));
      }
    }
  }
  return starts;
}

// Builds a tree with one LoopDoSkill task over an inclusive range of skill ids: Rotation(0, 1)
// alternates between two skills, Rotation(1, 1) repeats one.
std::string Rotation(int first, int last) {
  return TreeTaskFixture::OneTask(
      "LoopDoSkill",
      "\"first_skill_id\": " + std::to_string(first) + ", \"last_skill_id\": " + std::to_string(last) +
          R"(, "returnNextSBOP": {"variable": "Next"}, "wait_do_animation_time": {"variable": "Wait"})",
      kVars);
}

TEST_F(ActionConditionTaskTest, LoopDoSkillRotatesWithFiveSecondsBetweenUses) {
  TestEnemy* enemy = ArmedEnemy({0.6f, 0.8f});
  engine::BehaviorTree* tree = Attach(enemy->GetGameObject(), Rotation(0, 1));
  ASSERT_NE(tree, nullptr);
  const auto starts = RunRotation(*this, *world, skills, 16.0f);
  // With 5 to 5.2 seconds between uses, 16 seconds leave room for at least three.
  ASSERT_GE(starts.size(), 3u);
  for (size_t i = 0; i < starts.size(); ++i) {
    // Two skills in turn: uses 0, 2 and 4 belong to skill 0, uses 1 and 3 to skill 1.
    EXPECT_EQ(starts[i].second, static_cast<int>(i % 2)) << "use " << i;
    if (i == 0) continue;
    EXPECT_GE(starts[i].first - starts[i - 1].first, 5.0 - 1e-6) << "use " << i;
    EXPECT_LE(starts[i].first - starts[i - 1].first, 5.2) << "no longer than the extra cooldown needs";
  }
  // The variable already points at the skill after the last one used: after three uses it is skill
  // 1, after four it is skill 0.
  EXPECT_EQ(tree->GetVariable<engine::Ref<game::SkillBaseObjectPart>>("Next")->value.Get(), skills[starts.size() % 2]);
}

TEST_F(ActionConditionTaskTest, LoopDoSkillOnOneSkillKeepsTheSpacingAndASecondRunContinues) {
  TestEnemy* enemy = ArmedEnemy({0.6f, 0.6f, 0.6f});
  engine::BehaviorTree* one = Attach(enemy->GetGameObject(), Rotation(1, 1));
  ASSERT_NE(one, nullptr);
  auto starts = RunRotation(*this, *world, skills, 11.0f);
  // Uses fall near 0, 5 and 10 seconds, so 11 seconds hold exactly three; a fourth would mean the
  // spacing was lost.
  ASSERT_EQ(starts.size(), 3u);
  for (size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(starts[i].second, 1);
    if (i == 0) continue;
    EXPECT_GE(starts[i].first - starts[i - 1].first, 5.0 - 1e-6);
  }
  // Stops the first tree, so the starts that follow come from the second one alone.
  one->DisableBehavior();

  // Every completed run of the tree starts the task again; the rotation goes on from where it stands.
  auto* loop = static_cast<game::LoopDoSkill*>(nullptr);
  // This tree hangs on a plain object without an enemy, so the task is given the enemy's pool by
  // hand below.
  engine::BehaviorTree* rotation = Attach(*Make("second-tree"), Rotation(0, 2));
  ASSERT_NE(rotation, nullptr);
  game::EnemySkillPool* pool = enemy->enemySkillPool.Get();
  loop = rotation->FindTask<game::LoopDoSkill>();
  ASSERT_NE(loop, nullptr);
  loop->enemy_skill_bool = engine::Ref<game::EnemySkillPool>(pool);
  // Cooldowns left from the first tree would hold the new rotation back.
  for (auto* s : skills) s->cooldown_timer = 0.0f;
  std::vector<int> order;
  for (int f = 0; f < 1200 && order.size() < 4; ++f) {
    // The id moves on when a skill has been used, so the id from before the step is the one that
    // was used. The frame limit ends the loop if the rotation stalls.
    const int before = loop->CurrentSkillId();
    Step();
    if (loop->CurrentSkillId() != before) order.push_back(before);
  }
  // After the last id, 2, the rotation wraps to the first.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(ActionConditionTaskTest, RangeAndHeadDistancesAtTheirEdges) {
  TestEnemy* enemy = ArmedEnemy({0.6f});  // the journal skill's range is 3
  Target* target = MakeTarget("target", {0, 0, 3}, -1);
  engine::BehaviorTree* range =
      Attach(*Make("range"), OneTask("IsInSkillRange",
                                     R"("selfEntity": {"variable": "Source"}, "target_entity": {"variable": "Target"},
                                 "returnNextSBOP": {"variable": "Next"})",
                                     kVars));
  engine::BehaviorTree* head =
      Attach(*Make("head"),
             OneTask("TargetOnHead",
                     R"("self_entity": {"variable": "Source"}, "target_entity": {"variable": "Target"})", kVars));
  ASSERT_TRUE(range && head);
  // Both trees get the same values, since both declare the same variables; the head check simply
  // does not bind "Next".
  for (engine::BehaviorTree* tree : {range, head}) {
    SetVar(*tree, "Source", engine::Ref<game::EntityBase>(enemy));
    SetVar(*tree, "Target", engine::Ref<game::EntityBase>(target));
    SetVar(*tree, "Next", engine::Ref<game::SkillBaseObjectPart>(skills[0]));
  }
  // The enemy stands at the origin, so the length of each position is the distance itself. The
  // range limit of 3 is inclusive and the head limit of 2 is exclusive; only the last case is
  // inside both.
  struct Case {
    Vector3 at;
    TaskStatus inRange, onHead;
  } cases[] = {
      {{0, 0, 3}, TaskStatus::Success, TaskStatus::Failure},  // exactly the range
      {{0, 3, 0}, TaskStatus::Success, TaskStatus::Failure},  // height counts the same
      {{0, 0, 3.01f}, TaskStatus::Failure, TaskStatus::Failure},
      {{0, 2, 0}, TaskStatus::Success, TaskStatus::Failure},  // exactly 2 is not on the head
      {{0, 1.99f, 0}, TaskStatus::Success, TaskStatus::Success},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.y << "," << c.at.z);
    target->GetTransform().SetPosition(c.at);
    EXPECT_EQ(Tick(*range), c.inRange);
    EXPECT_EQ(Tick(*head), c.onHead);
  }
  // The target is still at 1.99, well within range, so the failure can only come from the missing
  // skill.
  SetVar(*range, "Next", engine::Ref<game::SkillBaseObjectPart>());
  EXPECT_EQ(Tick(*range), TaskStatus::Failure) << "no next skill";
}

TEST_F(ActionConditionTaskTest, ConditionsOnBothSidesOfTheirEdge) {
  TestEnemy* enemy = ArmedEnemy({0.6f});
  Target* target = MakeTarget("target", {0, 0, 2}, -1);
  // Each condition gets a tree of its own on the same enemy. Variables are separate for each tree,
  // but the enemy's flags carry over from one section to the next, so the order of the sections
  // matters.
  auto tree = [&](const std::string& type, const std::string& fields) {
    engine::BehaviorTree* t = Attach(enemy->GetGameObject(), OneTask(type, fields, kVars));
    EXPECT_NE(t, nullptr);
    return t;
  };
  engine::BehaviorTree* stunt = tree("CheckStunt", "");
  enemy->IsStunt = true;
  EXPECT_EQ(Tick(*stunt), TaskStatus::Running) << "holds the tree while stunned";
  enemy->IsStunt = false;
  EXPECT_EQ(Tick(*stunt), TaskStatus::Failure) << "and never succeeds";

  engine::BehaviorTree* ready = tree("IsNextSkillCooldown", R"("returnNextSBOP": {"variable": "Next"})");
  SetVar(*ready, "Next", engine::Ref<game::SkillBaseObjectPart>(skills[0]));
  EXPECT_EQ(Tick(*ready), TaskStatus::Success);
  skills[0]->cooldown_timer = 0.1f;
  EXPECT_EQ(Tick(*ready), TaskStatus::Failure) << "still cooling down";
  skills[0]->cooldown_timer = 0.0f;
  // The cooldown is back at zero, so this flag alone decides the result; it is restored afterwards
  // to leave the skill usable.
  skills[0]->isEndCoroutineUseSkill = false;
  EXPECT_EQ(Tick(*ready), TaskStatus::Failure) << "its last use is still starting";
  skills[0]->isEndCoroutineUseSkill = true;

  engine::BehaviorTree* alive = tree("TargetEntityAlive", R"("entity": {"variable": "Target"})");
  SetVar(*alive, "Target", engine::Ref<game::EntityBase>(target));
  // This check also writes to the enemy: success sets IsTargetingPlayer, and the patrol section
  // below needs it set to show that it gets cleared.
  EXPECT_EQ(Tick(*alive), TaskStatus::Success);
  EXPECT_TRUE(enemy->IsTargetingPlayer) << "a living target arms the leash";
  engine::BehaviorTree* patrol = tree("BackToPatrol", "");
  EXPECT_EQ(Tick(*patrol), TaskStatus::Success);
  EXPECT_FALSE(enemy->IsTargetingPlayer);
  EXPECT_TRUE(enemy->IsHealAfterPatrolPending()) << "back on patrol, the enemy heals later";
  target->IsDeath = true;
  EXPECT_EQ(Tick(*alive), TaskStatus::Failure);
  EXPECT_FALSE(enemy->IsTargetingPlayer);

  engine::BehaviorTree* hurt = tree("SelfTakenDamage", R"("returnedSourceDamage": {"variable": "Source"},
                                                          "IsDoneRunningSelfTakenDamage": {"variable": "Done"})");
  // "Done" starts as true, which stands for no reaction running.
  EXPECT_EQ(Tick(*hurt), TaskStatus::Failure) << "not hurt, no reaction running";
  enemy->isJustDamaged = true;
  enemy->entityDamageSource = target;
  // The task takes the damage over: the source moves into the tree's variable, and both the flag
  // and the source on the enemy are cleared, so one hit is reported once.
  EXPECT_EQ(Tick(*hurt), TaskStatus::Success);
  EXPECT_EQ(Entity(*hurt, "Source"), target);
  EXPECT_FALSE(enemy->isJustDamaged);
  EXPECT_EQ(enemy->entityDamageSource.Get(), nullptr);
  EXPECT_EQ(Tick(*hurt), TaskStatus::Success) << "the reaction runs until the tree ends it";
  // Setting the variable is how the tree reports that the reaction has ended; without new damage
  // the task then fails.
  SetVar(*hurt, "Done", true);
  EXPECT_EQ(Tick(*hurt), TaskStatus::Failure);

  engine::BehaviorTree* reach = tree("IsCanReachableTarget", R"("target": {"variable": "Target"})");
  EXPECT_EQ(Tick(*reach), TaskStatus::Success) << "an enemy off the mesh passes whatever the target";
}

TEST_F(ActionConditionTaskTest, ActionsOnTheEnemy) {
  TestEnemy* enemy = ArmedEnemy({0.6f});
  // The target lies along the x axis, a quarter turn from the forward direction that the turn
  // below starts from.
  Target* target = MakeTarget("target", {5, 0, 0}, -1);

  engine::BehaviorTree* hold = Attach(enemy->GetGameObject(), OneTask("HoldUnholdWeapon", R"("isHoldWeapon": true,
      "isHoldingWeapon": {"variable": "Done"})",
                                                                      kVars));
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(Tick(*hold), TaskStatus::Success);
  // A second run must hold the weapon again, although the first one has already succeeded.
  EXPECT_EQ(Tick(*hold), TaskStatus::Success);
  EXPECT_EQ(enemy->holds, 2) << "each run starts from a flag of its own";
  EXPECT_TRUE(hold->GetVariable<bool>("Done")->value) << "the tree's variable is left as it was";
  engine::BehaviorTree* holdNothing = Attach(*Make("plain"), OneTask("HoldUnholdWeapon", R"("isHoldWeapon": true)"));
  ASSERT_NE(holdNothing, nullptr);
  EXPECT_EQ(Tick(*holdNothing), TaskStatus::Failure) << "no enemy to arm";

  engine::BehaviorTree* turn =
      Attach(enemy->GetGameObject(), OneTask("RotateToTarget", R"("m_TargetEntity": {"variable": "Target"},
          "m_rotateSpeed": 10, "angleThreshold": 5)",
                                             kVars));
  ASSERT_NE(turn, nullptr);
  SetVar(*turn, "Target", engine::Ref<game::EntityBase>(target));
  TaskStatus turning = TaskStatus::Running;
  int ticks = 0;
  // The limit of 200 ticks keeps a turn that never comes within the threshold from hanging the
  // test; the result check then fails.
  for (; ticks < 200 && turning == TaskStatus::Running; ++ticks) {
    Step();  // the cached frame time
    turning = Tick(*turn);
  }
  EXPECT_EQ(turning, TaskStatus::Success);
  EXPECT_GT(ticks, 1) << "the turn is blended, not instant";
  // A dot product above 0.99 allows about 8 degrees, so a turn that stops at the 5-degree
  // threshold, about 0.996, passes.
  EXPECT_GT(Vector3::Dot(enemy->GetTransform().Forward(), Vector3{1, 0, 0}), 0.99f);

  engine::BehaviorTree* copy =
      Attach(*Make("copy"), OneTask("SetSharedEntity", R"("targetValue": {"variable": "Source"},
      "targetVariable": {"variable": "Target"}, "valueCanBeNull": false)",
                                    kVars));
  ASSERT_NE(copy, nullptr);
  // "Source" is empty from the start, so "Target" is filled first; otherwise an empty result would
  // prove nothing.
  SetVar(*copy, "Target", engine::Ref<game::EntityBase>(target));
  EXPECT_EQ(Tick(*copy), TaskStatus::Success);
  EXPECT_EQ(Entity(*copy, "Target"), nullptr) << "an empty value is copied too";

  engine::BehaviorTree* use = Attach(enemy->GetGameObject(), OneTask("DoSkill", R"("skill_id": 0)"));
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(Tick(*use), TaskStatus::Success);
  EXPECT_FALSE(skills[0]->isEndCoroutineUseSkill) << "the use is on its way";
  // This second tick must not queue another use, which the single start counted after the two
  // frames confirms.
  EXPECT_EQ(Tick(*use), TaskStatus::Running) << "waits while the previous use is starting";
  Step();
  Step();
  EXPECT_EQ(skills[0]->starts, 1);
  engine::BehaviorTree* missing = Attach(enemy->GetGameObject(), OneTask("DoSkill", R"("skill_id": 3)"));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(Tick(*missing), TaskStatus::Failure) << "the weapon has no fourth skill";
}

TEST_F(ActionConditionTaskTest, BasicAnimationDrivesTheSpeedSwitch) {
  TestEnemy* enemy = MakeEnemy("enemy", {0, 0, 0}, -1);
  auto* animator = enemy->GetGameObject().AddComponent<engine::Animator>();
  enemy->animator = animator;
  engine::AnimatorController controller;
  std::vector<engine::AnimatorControllerParameter> parameters(1);
  // The parameter and the state each carry a name and its hash, both made from the same text, so
  // that lookups by either agree.
  parameters[0].name = "Speed";
  parameters[0].nameHash = engine::Animator::StringToHash("Speed");
  std::vector<engine::AnimatorLayerDefinition> layers(1);
  layers[0].name = "Base";
  layers[0].states.resize(1);
  layers[0].states[0].name = "idle";
  layers[0].states[0].nameHash = engine::Animator::StringToHash("idle");
  std::string error;
  ASSERT_TRUE(controller.Build(parameters, layers, "speed-test", error)) << error;
  animator->SetRuntimeAnimatorController(&controller);
  // The starting speed differs from the expected one wherever the action should change it. DoSkill
  // must leave 5 alone, and the number 1 must act like "Run".
  struct Case {
    const char* action;
    float before, after;
  } cases[] = {{"Run", 0.0f, 5.0f}, {"Idle", 5.0f, 0.0f}, {"DoSkill", 5.0f, 5.0f}, {"1", 0.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // The action can be written as a JSON string or as a bare number, so only the numeric case
    // goes without quotes.
    const std::string value = c.action[0] == '1' ? std::string(c.action) : "\"" + std::string(c.action) + "\"";
    engine::BehaviorTree* tree =
        Attach(enemy->GetGameObject(), OneTask("DoBasicAnimation", "\"action_to_do\": " + value));
    ASSERT_NE(tree, nullptr);
    animator->SetFloat("Speed", c.before);
    EXPECT_EQ(Tick(*tree), TaskStatus::Success);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), c.after);
    // Each case attaches another tree to the same enemy, so the old one is stopped before the next
    // begins.
    tree->DisableBehavior();
  }
  // An unknown action name is refused when the tree is loaded, before a task could run with it.
  EXPECT_FALSE(
      engine::BehaviorTreeAsset::LoadFromJson(OneTask("DoBasicAnimation", R"("action_to_do": "Fly")"), "t").Ok());
}

}  // namespace
}  // namespace treetest

namespace treetest {
namespace {

// The same second of game time, cut into 60 or 30 frames, must leave an enemy
// turned as far and fallen as far.
class FrameLengthTaskTest : public TreeTaskFixture {};

TEST_F(FrameLengthTaskTest, TheTurnTowardsATargetIsTheSameAtThirtyAndSixtyFps) {
  float heading[2] = {0.0f, 0.0f};
  const int frames[2] = {60, 30};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(frames[i]);
    // Each pass builds and tears down a world of its own, so the second starts from the same state
    // as the first. The test framework also calls SetUp before the body and TearDown after it, so
    // the fixture has to bear repeated calls.
    SetUp();
    TestEnemy* enemy = MakeEnemy("enemy", {0, 0, 0}, -1);
    Target* target = MakeTarget("target", {5, 0, 0}, -1);
    engine::BehaviorTree* turn =
        Attach(enemy->GetGameObject(), OneTask("RotateToTarget", R"("m_TargetEntity": {"variable": "Target"},
            "m_rotateSpeed": 4, "angleThreshold": 0.01)",
                                               kVars));
    ASSERT_NE(turn, nullptr);
    SetVar(*turn, "Target", engine::Ref<game::EntityBase>(target));
    // The frame time is set by hand and the tree is ticked directly, without stepping the world.
    // The passes run 60 / 5 = 12 and 30 / 5 = 6 ticks, both 0.2 seconds.
    game::GlobalVariables::deltaTime = 1.0f / static_cast<float>(frames[i]);
    // A fifth of a second: well into the turn, far from its end.
    for (int f = 0; f < frames[i] / 5; ++f) Tick(*turn);
    const Vector3 forward = enemy->GetTransform().Forward();
    // Converts radians to degrees: 0 faces along z, 90 faces the target.
    heading[i] = std::atan2(forward.x, forward.z) * 57.29578f;
    TearDown();
  }
  // The bounds make sure the turn has begun and not finished; two finished turns would agree at
  // any frame rate.
  EXPECT_GT(heading[0], 10.0f);
  EXPECT_LT(heading[0], 80.0f);
  EXPECT_NEAR(heading[1], heading[0], 0.05f);
}

TEST_F(FrameLengthTaskTest, AFallToTheGroundIsTheSameAtThirtyAndSixtyFps) {
  float fallen[2] = {0.0f, 0.0f};
  const float frames[2] = {1 / 60.0f, 1 / 30.0f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(frames[i]);
    SetUp();
    TestEnemy* enemy = MakeEnemy("enemy", {0, 20, 0}, -1);
    // The enemy keeps a reference to its controller, which is set before the tree is attached.
    enemy->characterController = enemy->GetGameObject().AddComponent<engine::CharacterController>();
    engine::BehaviorTree* drop = Attach(enemy->GetGameObject(), OneTask("DropToGround", R"("gravity": -10)"));
    ASSERT_NE(drop, nullptr);
    // The loop follows game time rather than a frame count: 30 steps of 1/60 or 15 of 1/30. The
    // small margin keeps rounding from adding one more frame, which would spoil the comparison.
    const double start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < 0.5 - 1e-6) Step(frames[i]);
    fallen[i] = 20.0f - enemy->GetTransform().GetPosition().y;
    TearDown();
  }
  EXPECT_GT(fallen[0], 0.5f) << "nothing below: it falls";
  // The tolerance is tight enough to notice frame-dependent motion. From rest at gravity 10,
  // adding to the speed first and then moving by it each frame would give about 1.29 at 60 frames
  // and 1.33 at 30, a gap of 0.04.
  EXPECT_NEAR(fallen[1], fallen[0], 0.01f);
}

}  // namespace
}  // namespace treetest
