// Levels, experience, stat points, maxima, regeneration and the bars.
#include "EntityTestFixture.h"

#include "Human/Player/UI_LevelAndEXP.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace entitytest;
using game::AttributeName;

namespace {

class EntityLevelTest : public EntityFixture {};

TEST_F(EntityLevelTest, ExperienceCurveInSinglePrecision) {
  Hero* hero = MakeEntity<Hero>("hero");
  const std::vector<std::pair<int, int>> table{{1, 86}, {2, 93}, {3, 107}, {10, 423}};
  for (auto [level, need] : table) {
    // The level is written directly, without earning experience, so UpdateCurrentValue has to run
    // before the new requirement can be read.
    hero->_levelCurrent = level;
    hero->UpdateCurrentValue();
    EXPECT_EQ(hero->ExpNextLevel(), need) << "level " << level;
  }
}

TEST_F(EntityLevelTest, FirstFrameGivesLevelOneWithFullBars) {
  Hero* hero = MakeEntity<Hero>("hero");
  EXPECT_EQ(hero->LevelCurrent(), 1);
  // Matches the formula in the stat point test: one starting point in Defense gives 5 × 1 + 95 =
  // 100, and Melee does the same for mana.
  EXPECT_EQ(hero->MaxHP(), 100);
  EXPECT_EQ(hero->MaxMana(), 100);
  EXPECT_EQ(hero->CurrentHP(), 100);
  EXPECT_EQ(hero->CurrentMana(), 100);
  EXPECT_EQ(hero->ExpNextLevel(), 86);
}

TEST_F(EntityLevelTest, OneGainCrossesSeveralLevels) {
  Hero* hero = MakeEntity<Hero>("hero");
  hero->AddExp(86);
  EXPECT_EQ(hero->LevelCurrent(), 2);
  EXPECT_EQ(hero->ExpCurrent(), 0);
  EXPECT_EQ(hero->StatPointAvailable(), 3);
  EXPECT_EQ(hero->levelUps, 1);

  Hero* other = MakeEntity<Hero>("other");
  // 186 pays for level 2 (86) and level 3 (93) and leaves 7. Each level brings 3 stat points and
  // its own EntityLevelUp call, hence 6 and 2.
  other->AddExp(186);
  EXPECT_EQ(other->LevelCurrent(), 3);
  EXPECT_EQ(other->ExpCurrent(), 7);
  EXPECT_EQ(other->StatPointAvailable(), 6);
  EXPECT_EQ(other->levelUps, 2);
  EXPECT_EQ(other->ExpNextLevel(), 107);

  // Zero and negative gains are ignored, so experience cannot be taken away this way.
  other->AddExp(0);
  other->AddExp(-50);
  EXPECT_EQ(other->ExpCurrent(), 7);
}

TEST_F(EntityLevelTest, LevelStopsAt2549) {
  Hero* hero = MakeEntity<Hero>("hero");
  hero->_levelCurrent = 2549;
  hero->UpdateCurrentValue();
  const int points = hero->StatPointAvailable();
  // One point short of the requirement is still stored at the top level. The 5 added next would
  // cross it, but they only reset experience to 0, with no level, stat points or level-up call.
  hero->AddExp(hero->ExpNextLevel() - 1);
  EXPECT_EQ(hero->ExpCurrent(), hero->ExpNextLevel() - 1);
  hero->AddExp(5);
  EXPECT_EQ(hero->LevelCurrent(), 2549);
  EXPECT_EQ(hero->ExpCurrent(), 0);
  EXPECT_EQ(hero->StatPointAvailable(), points);
  EXPECT_EQ(hero->levelUps, 0);
}

TEST_F(EntityLevelTest, StatPointsRaiseMaximaAndStopAt2551) {
  Hero* hero = MakeEntity<Hero>("hero");
  hero->AddStatPointToAttribute(AttributeName::Defense);  // no points: nothing but the event
  EXPECT_EQ(hero->_sp_Defense, 1);
  EXPECT_EQ(hero->statBuilds, 1);

  hero->_statPointAvailable = 3;
  // Defense and Melee both go from 1 to 2, so HP and mana maxima become 5 × 2 + 95 = 105. With 4
  // accessory points Defense counts as 6, giving 125.
  hero->AddStatPointToAttribute(AttributeName::Defense);
  hero->AddStatPointToAttribute(AttributeName::Melee);
  EXPECT_EQ(hero->MaxHP(), 5 * 2 + 95);
  EXPECT_EQ(hero->MaxMana(), 5 * 2 + 95);
  hero->_defense_ac_modify = 4;
  hero->UpdateCurrentValue();
  EXPECT_EQ(hero->MaxHP(), 5 * 6 + 95);

  // The last of the three points takes Sword from 2550 to its limit of 2551. The point granted
  // next is not spent, since the attribute is already full.
  hero->_sp_Sword = 2550;
  hero->AddStatPointToAttribute(AttributeName::Sword);
  EXPECT_EQ(hero->_sp_Sword, 2551);
  hero->_statPointAvailable = 1;
  hero->AddStatPointToAttribute(AttributeName::Sword);
  EXPECT_EQ(hero->_sp_Sword, 2551);
  EXPECT_EQ(hero->StatPointAvailable(), 1);
  // A value that names no attribute spends nothing either. The event still fires on each of the
  // six calls, whether a point was spent or not.
  hero->AddStatPointToAttribute(static_cast<AttributeName>(9));
  EXPECT_EQ(hero->StatPointAvailable(), 1);
  EXPECT_EQ(hero->statBuilds, 6);
}

TEST_F(EntityLevelTest, AttributeReadWithAndWithoutAccessories) {
  Hero* hero = MakeEntity<Hero>("hero");
  hero->_sp_Sword = 10;
  hero->_sword_ac_modify = 5;
  // The flag set to true leaves accessories out: 10 alone, or 10 + 5 = 15 with them. An unknown
  // attribute reads as 0.
  EXPECT_EQ(hero->GetStatPointByAttributeName(AttributeName::Sword, true), 10);
  EXPECT_EQ(hero->GetStatPointByAttributeName(AttributeName::Sword, false), 15);
  EXPECT_EQ(hero->GetStatPointByAttributeName(static_cast<AttributeName>(7), false), 0);
}

TEST_F(EntityLevelTest, HealthBarMinimumAndDamageNumbers) {
  engine::GameObject* go = Make("bar");
  auto* slider = go->AddComponent<engine::Slider>();
  auto* text = go->AddComponent<engine::Text>();
  auto* numbers = go->AddComponent<DamageNumbers>();
  auto* bar = go->AddComponent<game::HealthBar>();
  bar->slider = slider;
  bar->text = text;
  bar->parent_damage_display_controller = numbers;
  // The first draw has no earlier value to compare with, so it shows no number. Later draws show
  // only losses: 100 to 80 gives -20, 80 to 50 gives -30, and the rise to 57 gives nothing.
  bar->Draw(100, 100);
  EXPECT_TRUE(numbers->shown.empty());
  bar->Draw(80, 100);
  bar->Draw(50, 100);
  bar->Draw(57, 100);
  EXPECT_EQ(numbers->shown, (std::vector<int>{-20, -30}));
  EXPECT_EQ(text->GetText(), "57/100");
  // 1 of 100 is drawn as 0.11 and not 0.01, so a living entity keeps a visible piece of bar; only
  // 0 HP empties it.
  bar->Draw(1, 100);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.11f);
  bar->Draw(0, 100);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(EntityLevelTest, NonPlayerRegainsAFifthPerTickAtAnyFrameLength) {
  for (float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
    SetUp();
    Enemy* enemy = MakeEntity<Enemy>("enemy");
    SetStats(*enemy, 12);
    // A fifth of 12 is 2.4, kept as the whole number 2.
    EXPECT_EQ(enemy->not_player_restore_heal, 2);
    enemy->StopRestore();  // the first frame's routine, still winding down at full HP
    enemy->_currentHP = 1;
    enemy->StartRestore();  // first tick at once
    EXPECT_EQ(enemy->CurrentHP(), 3);
    // Ticks come about every third of a second: one here takes 3 to 5, and three in the next
    // second reach 11. The tick after that would give 13 and is capped at 12.
    Simulate(0.34f, dt);
    EXPECT_EQ(enemy->CurrentHP(), 5) << dt;
    Simulate(1.0f, dt);
    EXPECT_EQ(enemy->CurrentHP(), 11) << dt;
    Simulate(1.0f, dt);
    EXPECT_EQ(enemy->CurrentHP(), 12) << dt;
    TearDown();
  }
}

// Stats may be applied by a component whose first frame runs before the
// entity's; they must survive the entity's own first-frame defaults.
class StatsApplier final : public engine::Component {
 public:
  engine::Ref<Enemy> enemy;
  void Start() override { EntityFixture::SetStats(*enemy, 12); }
};

TEST_F(EntityLevelTest, StatsAppliedBeforeTheEntitysFirstFrameAreKept) {
  // The applier is created first so that its Start comes before the enemy's. Defaults applied over
  // its stats would show as 100 HP instead of 12.
  engine::GameObject* applierObject = Make("applier");
  engine::GameObject* enemyObject = Make("enemy");
  auto* applier = applierObject->AddComponent<StatsApplier>();
  auto* enemy = enemyObject->AddComponent<Enemy>();
  applier->enemy = enemy;
  Step();
  EXPECT_EQ(enemy->MaxHP(), 12);
  EXPECT_EQ(enemy->CurrentHP(), 12);
  EXPECT_EQ(enemy->not_player_restore_heal, 2);
}

TEST_F(EntityLevelTest, PlayerExpManagerRedrawsAndShowsNewPoints) {
  MakePlayer();
  engine::GameObject* hud = Make("hud");
  auto* ui = hud->AddComponent<game::UI_LevelAndEXP>();
  ui->level_text = hud->AddComponent<engine::Text>();
  ui->exp_bar = hud->AddComponent<engine::Slider>();
  auto* screen = hud->AddComponent<StatScreen>();
  expManager->ui_level_exp = ui;
  expManager->ui_stat_screen = screen;
  // 43 of the 86 needed fills half the bar. With no level gained, the stat screen is left alone.
  expManager->AddExpToPlayer(43);
  EXPECT_EQ(screen->drawn, 0);
  EXPECT_FLOAT_EQ(ui->exp_bar->GetValue(), 0.5f);
  // The second 43 completes level 2, which redraws the points and shows the add buttons once each.
  // The just-levelled flag is off again afterwards, so the next gain does not repeat this.
  expManager->AddExpToPlayer(43);
  EXPECT_EQ(screen->drawn, 1);
  EXPECT_EQ(screen->shown, 1);
  EXPECT_FALSE(player->IsEntityJustLevelUp);
  EXPECT_EQ(ui->level_text->GetText(), "2");
}

}  // namespace
