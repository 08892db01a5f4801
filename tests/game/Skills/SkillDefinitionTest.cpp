// Definitions: the design checks at load that switch a broken skill off,
// the shape and module arrays, the nine-step set-up of a runtime object, and
// the practice strike from content used end to end.
#include "SkillTestFixture.h"

#include "support/GameContent.h"

#include "Skills/SBOP_PracticeSkill.h"
#include "Skills/SO_PracticeSkill.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SubSkillObjectPart.h"
#include "Particle/UncommonParticleObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace skilltest;

namespace {

// The game's content is chosen once, before the first test runs, so that prefabs and definitions
// can be found by their ids.
class SkillDefinitionTest : public SkillFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
};

// The fault text does double duty: it is looked for in the error log, and whether it is empty
// tells if the definition should work.
struct DesignCase {
  const char* name;
  const char* fields;  // inside "fields": {...}
  const char* fault;   // empty: the definition works
};

TEST_F(SkillDefinitionTest, ABrokenDefinitionIsReportedAtLoadAndSwitchedOff) {
  const DesignCase cases[] = {
      {"works", R"("hitboxType": "Sphere", "skill_holding_object": {"prefab": "prefabs/Skills/PracticeStrike"})", ""},
      {"no template", R"("hitboxType": "Sphere")", "field 'skill_holding_object': no runtime template"},
      {"hitbox without shape",
       R"("hitboxType": "None", "skill_holding_object": {"prefab": "prefabs/Skills/PracticeStrike"})",
       "field 'hitboxType'"},
      {"shape without its collider",
       R"("hitboxType": "Box", "skill_holding_object": {"prefab": "prefabs/Skills/PracticeStrike"})",
       "Box, but template 'PracticeStrike' has no BoxCollider"},
  };
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skill-design-checks";
  // A failed ASSERT leaves the test before the clean-up at its end, so an earlier run may have
  // left files here. They are cleared first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "skills");
  for (const DesignCase& c : cases) {
    SetUp();
    const std::string id = std::string("skills/") + c.name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the database reads it.
    std::ofstream(folder / (id + ".json")) << R"({"type": "SO_PracticeSkill", "fields": {)" << c.fields << "}}";
    engine::AssetDatabase& assets = engine::AssetDatabase::Current();
    assets.SetAssetsFolder(folder.string());
    // The capture has to exist before Find, because the design checks write their errors during
    // loading.
    engine::LogCapture log;
    auto* definition = assets.Find<game::SkillBase>(id);
    // A design fault does not make loading fail. The definition still comes back, marked as
    // switched off, and only a file that cannot be read properly would give null.
    ASSERT_NE(definition, nullptr) << c.name << ": the file itself is well formed";
    const bool broken = *c.fault != '\0';
    EXPECT_EQ(definition->IsSwitchedOff(), broken) << c.name;
    if (broken) {
      // The error has to name the file as well as the fault, so that whoever edits the content can
      // find it.
      EXPECT_TRUE(log.Contains("assets/" + id + ".json", engine::LogLevel::Error)) << c.name;
      EXPECT_TRUE(log.Contains(c.fault, engine::LogLevel::Error)) << c.name << ": " << definition->SwitchOffReason();
    }

    // Using it never fails later: a switched-off skill makes no runtime object.
    Fighter* user = MakeFighter("user", false);
    game::SkillBaseObjectPart* made = definition->InitSkillObject(user, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(made == nullptr, broken) << c.name;
    // The one sound definition goes a step further and its runtime object is put to use.
    if (made) {
      Use(static_cast<game::SBOP_PracticeSkill&>(*made), *user);
    }
    TearDown();
  }
  std::filesystem::remove_all(folder);
}

TEST_F(SkillDefinitionTest, ASwitchedOffDefinitionRefusesEveryUse) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* d = MakeDefinition("broken");
  // The runtime object is made before the definition is switched off. The refusal therefore has to
  // come at the time of use, not just when objects are created.
  JournalSkill* skill = MakeSkill(*user, *d, "broken");
  engine::LogCapture log;
  // A definition built in code has not been through loading, so the check is run by hand.
  d->CheckDesign();  // no template
  ASSERT_TRUE(d->IsSwitchedOff());
  Use(*skill, *user);
  Step();
  EXPECT_FALSE(skill->isSkillStart);
}

TEST_F(SkillDefinitionTest, TheShapeIsBuiltOnceAndModuleArraysAreFresh) {
  game::SO_PracticeSkill d;
  d.hitboxType = game::HitboxType::Sphere;
  d.Radius = 2.0f;
  // The first request fixes the shape. Radius is changed to 5 afterwards, yet the same object
  // comes back with 2, so the shape fields must have their values before anyone asks.
  const game::ColliderProperties* first = d.GetColliderProperties();
  d.Radius = 5.0f;
  EXPECT_EQ(d.GetColliderProperties(), first);
  EXPECT_EQ(first->Radius, 2.0f);
  EXPECT_EQ(first->Size, (engine::Vector3{0, 0, 0})) << "a sphere leaves the box values at zero";

  game::MovingSkill_SO moving;
  d.movingType = &moving;
  // Only movingType is set and the array has one entry, so unset modules leave no empty places in
  // it. Clearing the caller's array must not reach the definition, and the next request is whole
  // again.
  auto modules = d.GetSkillTypes();
  ASSERT_EQ(modules.size(), 1u);
  modules.clear();
  EXPECT_EQ(d.GetSkillTypes().size(), 1u);
  EXPECT_EQ(d.GetSkillTypes()[0].Get(), &moving);
}

// Writes each call into the journal it shares with the skill, so that one list shows the order
// across all of them. The journal pointer must be set before Init runs.
class RecordingPart final : public game::SubSkillObjectPart {
 public:
  enginetest::Journal* journal = nullptr;
  bool shapesItself = false;
  bool InitSubSkillObjectPart(game::SkillBaseObjectPart&) override {
    journal->Add("part" + std::to_string(order) + ":init");
    // The answer decides what follows: false lets the skill apply the main shape through
    // MainResize, true says the part has shaped itself and that call is left out.
    return shapesItself;
  }
  void MainResize(game::HitboxType type, const game::ColliderProperties& shape) override {
    journal->Add("part" + std::to_string(order) + ":main-shape " + std::to_string(static_cast<int>(type)) + " " +
                 std::to_string(shape.Radius));
  }
};

TEST_F(SkillDefinitionTest, InitSetsUpInOrderForAPlayer) {
  Fighter* player = MakeFighter("hero", true);
  JournalDef* d = MakeDefinition("wide");
  d->hitboxType = game::HitboxType::Capsule;
  d->Radius = 0.7f;
  d->skill_mana_cost = 12;
  game::MovingSkill_SO moving;
  d->modules = {&moving};

  // The skill starts out under the weapon, so that its move to the player's own transform during
  // Init can be seen below.
  engine::GameObject* weaponObject = Make("weapon", &player->GetGameObject());
  engine::GameObject* go = Make("wide", weaponObject);
  go->AddComponent<game::HitboxCollider>();
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetTrigger(true);
  auto* skill = go->AddComponent<JournalSkill>();
  skill->tag = "wide";
  skill->journal = &journal;
  for (int i = 0; i < 2; ++i) {
    auto* part = Make("part" + std::to_string(i), go)->AddComponent<RecordingPart>();
    part->order = i;
    part->journal = &journal;
    // Part 0 takes the main shape and part 1 shapes itself, which covers both answers in one run.
    part->shapesItself = i == 1;
    skill->sub_skills.push_back(part);
  }
  engine::Text* text = Make("text")->AddComponent<engine::Text>();
  engine::GameObject* cover = Make("cover");
  ASSERT_EQ(skill->Init(d, nullptr, player, nullptr, text, cover), skill);

  // Each part is finished, particles included, before the next begins, and the skill's unique
  // set-up comes last, when all parts are ready. In the main-shape line, 3 is the number of
  // HitboxType::Capsule and 0.700000 is the radius as std::to_string prints it. Part 1 has no such
  // line because it shaped itself.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"part0:init", "part0:main-shape 3 0.700000", "wide:subparticle:0",
                                                     "part1:init", "wide:subparticle:1", "wide:unique"}));
  EXPECT_EQ(skill->mana_cost, 12);
  // This comes from the moving module in the definition's list. The definition without one in
  // ANonPlayerHasNoHudPartsAndNoArrow gives false.
  EXPECT_TRUE(skill->isMovingSkill);
  EXPECT_EQ(capsule->GetRadius(), 0.7f);
  // Direction was not set, so this is the default axis: 1 is y, as 2 is z in the shape test below.
  EXPECT_EQ(capsule->GetDirection(), 1);
  EXPECT_FALSE(capsule->IsEnabled()) << "the window starts closed";
  EXPECT_EQ(go->GetComponent<game::HitboxCollider>()->skill.Get(), skill);
  EXPECT_EQ(skill->GetTransform().GetParent(), &player->GetTransform()) << "the hitbox follows the body";
  // The cooldown display starts hidden, since nothing is cooling down yet. The arrow likewise
  // exists from the start for a player but stays hidden.
  EXPECT_FALSE(text->GetGameObject().ActiveSelf());
  EXPECT_FALSE(cover->ActiveSelf());
  ASSERT_TRUE(skill->skillArrow);
  EXPECT_FALSE(skill->skillArrow->GetGameObject().ActiveSelf());
}

TEST_F(SkillDefinitionTest, EachShapeShapesItsOwnColliderAndLeavesItClosed) {
  Fighter* user = MakeFighter("user", false);
  const game::HitboxType shapes[] = {game::HitboxType::Box, game::HitboxType::Sphere, game::HitboxType::Capsule};
  for (game::HitboxType type : shapes) {
    JournalDef* d = MakeDefinition("shape");
    // Every field is filled in whatever the shape, so each collider has to pick out those that
    // belong to it, and values for the other shapes must do no harm.
    d->hitboxType = type;
    d->Center = {0, 1, 2};
    d->Size = {2, 3, 4};
    d->Radius = 0.5f;
    d->Height = 3.0f;
    d->Direction = game::ColliderProperties::CapsuleAxis::Z_Axis;
    JournalSkill* skill = MakeSkill(*user, *d, "shape" + std::to_string(static_cast<int>(type)), true);
    engine::GameObject& go = skill->GetGameObject();
    ASSERT_TRUE(skill->hitbox_collider) << static_cast<int>(type);
    EXPECT_FALSE(skill->hitbox_collider->IsEnabled());
    // Each block checks the collider only if the object has it, so one loop body serves all three
    // shapes.
    if (auto* box = go.GetComponent<engine::BoxCollider>()) {
      EXPECT_EQ(box->GetCenter(), (engine::Vector3{0, 1, 2}));
      EXPECT_EQ(box->GetSize(), (engine::Vector3{2, 3, 4}));
    }
    if (auto* sphere = go.GetComponent<engine::SphereCollider>()) {
      EXPECT_EQ(sphere->GetRadius(), 0.5f);
    }
    if (auto* capsule = go.GetComponent<engine::CapsuleCollider>()) {
      EXPECT_EQ(capsule->GetHeight(), 3.0f);
      EXPECT_EQ(capsule->GetDirection(), 2);
    }
  }
}

TEST_F(SkillDefinitionTest, ANonPlayerHasNoHudPartsAndNoArrow) {
  Fighter* enemy = MakeFighter("enemy", false);
  JournalDef* d = MakeDefinition("claw");
  JournalSkill* skill = MakeSkill(*enemy, *d, "claw");
  EXPECT_FALSE(skill->skill_cd_uiText);
  EXPECT_FALSE(skill->cooldownCover);
  EXPECT_FALSE(skill->skillJoystick);
  EXPECT_FALSE(skill->skillArrow);
  EXPECT_FALSE(skill->isMovingSkill);
  // The definition is valid and only the user is missing. Init must answer with null and a logged
  // error rather than go on with half a set-up.
  auto* bare = Make("bare")->AddComponent<JournalSkill>();
  engine::LogCapture log;
  EXPECT_EQ(bare->Init(d, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("needs a definition and a user", engine::LogLevel::Error));
}

TEST_F(SkillDefinitionTest, ThePracticeStrikeFromContentHitsAnEnemyOncePerUse) {
  auto* definition = engine::AssetDatabase::Current().Find<game::SO_PracticeSkill>("skills/PracticeStrike");
  ASSERT_NE(definition, nullptr);
  EXPECT_FALSE(definition->IsSwitchedOff()) << definition->SwitchOffReason();
  // The hero is not made as a player, so there is no mana bar, and the cost of 5 read from content
  // is never taken from the 100.
  Fighter* hero = MakeFighter("hero", false);
  Fighter* enemy = MakeFighter("enemy", false);
  enemy->GetTransform().SetPosition({0, 1, 1});
  // The strike finds its targets by their colliders, so without this one the enemy could not be
  // hit.
  enemy->GetGameObject().AddComponent<engine::BoxCollider>();
  auto* skill =
      static_cast<game::SBOP_PracticeSkill*>(definition->InitSkillObject(hero, nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->unique_skill_base_so.Get(), definition);
  EXPECT_EQ(skill->GetTransform().GetParent(), &hero->GetTransform());
  EXPECT_EQ(skill->mana_cost, 5);
  Use(*skill, *hero);
  // The enemy stands still in reach for many frames, yet the count must stay at 1: a target is hit
  // once per use, not once per frame.
  Simulate(0.3f);
  EXPECT_EQ(skill->hitCount, 1);
  EXPECT_EQ(hero->CurrentMana(), 100) << "no mana bar, no charge";
  EXPECT_NEAR(skill->cooldown_timer, 1.3f, 1e-4f) << "two ticks since its start";
  StepUntil([&] { return !skill->isSkillStart; });
  // At most 1.3 s of cooldown were left when it was last read, so 1.5 s more is enough for the
  // second use to be accepted. The hit count carries on across uses, which is why 2 is expected
  // and not 1.
  Simulate(1.5f);
  Use(*skill, *hero);
  Simulate(0.3f);
  EXPECT_EQ(skill->hitCount, 2);
}

}  // namespace

TEST_F(SkillDefinitionTest, ParticleCopiesAreParkedAndReportTheirOwnStop) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* d = MakeDefinition("sparkly");
  engine::GameObject* weaponObject = Make("weapon", &user->GetGameObject());
  engine::GameObject* go = Make("sparkly", weaponObject);
  auto* skill = go->AddComponent<JournalSkill>();
  skill->tag = "sparkly";
  skill->journal = &journal;

  // One template with the pooled-effect component, one bare.
  engine::GameObject* pooled = Make("pooled-spark");
  auto* system = pooled->AddComponent<engine::ParticleSystem>();
  // Set to None beforehand, so that the Callback found on the copy can only have come from Init.
  system->stopAction = engine::ParticleSystemStopAction::None;
  pooled->AddComponent<game::UncommonParticleObject>();
  engine::GameObject* bare = Make("bare-spark");
  bare->AddComponent<engine::ParticleSystem>();
  // Before Init the array holds the templates. Init replaces each entry with a copy at the same
  // index, so the list keeps its length and order.
  skill->skill_particle_array = {pooled, bare};

  ASSERT_EQ(skill->Init(d, nullptr, user, nullptr, nullptr, nullptr), skill);
  ASSERT_EQ(skill->skill_particle_array.size(), 2u);
  engine::GameObject* pooledCopy = skill->skill_particle_array[0].Get();
  engine::GameObject* bareCopy = skill->skill_particle_array[1].Get();
  // Both kinds are copied and start inactive, whether or not they have the pooled-effect
  // component.
  ASSERT_TRUE(pooledCopy && bareCopy);
  EXPECT_NE(pooledCopy, pooled) << "the skill owns copies, never the templates";
  EXPECT_FALSE(pooledCopy->ActiveSelf());
  EXPECT_FALSE(bareCopy->ActiveSelf());
  EXPECT_EQ(pooledCopy->GetComponent<engine::ParticleSystem>()->stopAction, engine::ParticleSystemStopAction::Callback)
      << "the copy switches itself off when its effect ends";
  EXPECT_TRUE(pooled->ActiveSelf()) << "the template is untouched";
}
