// The attack button's choice of target: the near search's scoring, the
// aimed search after a drag, and the hard lock in between.
#include "AttackInputFixture.h"

#include <vector>

namespace attacktest {
namespace {

struct Foe {
  float degrees;
  float distance;
  bool dead = false;
};

struct NearCase {
  const char* name;
  std::vector<Foe> foes;  // created (and so returned by the query) in this order
  int expected;           // index into foes, -1: none
  float customRange = -1.0f;
};

class NearSearch : public AttackInputFixture, public ::testing::WithParamInterface<NearCase> {};

TEST_P(NearSearch, ChoosesByAngleAndFourTimesDistance) {
  const NearCase& c = GetParam();
  game::NearPlayerAttack* near = MakeTargeting(15.0f);
  std::vector<skilltest::Fighter*> made;
  for (size_t i = 0; i < c.foes.size(); ++i) {
    made.push_back(MakeEnemy("foe" + std::to_string(i), At(c.foes[i].degrees, c.foes[i].distance), c.foes[i].dead));
  }
  Step();
  game::EntityBase* chosen = near->GetTarget(c.customRange);
  if (c.expected < 0) {
    EXPECT_EQ(chosen, nullptr) << (chosen ? chosen->Entity_Unique_ID : "");
  } else {
    EXPECT_EQ(chosen, made[static_cast<size_t>(c.expected)]) << (chosen ? chosen->Entity_Unique_ID : "none");
  }
}

std::vector<Foe> ElevenWithTheBestLast() {
  std::vector<Foe> foes;
  for (int i = 0; i < 10; ++i) foes.push_back({static_cast<float>(i * 3), 12.0f});
  foes.push_back({0.0f, 1.0f});  // scores 4, but is the eleventh hit
  return foes;
}

INSTANTIATE_TEST_SUITE_P(Cases, NearSearch,
                         ::testing::Values(NearCase{"NoEnemy", {}, -1}, NearCase{"LoneWithinView", {{30, 5}}, 0},
                                           NearCase{"LoneJustInside45", {{44, 5}}, 0},
                                           NearCase{"LoneAt60IsNotTargeted", {{60, 5}}, -1},
                                           NearCase{"LoneBehindIsNotTargeted", {{180, 2}}, -1},
                                           NearCase{"LoneDead", {{10, 3, true}}, -1},
                                           NearCase{"LoneOutsideRange", {{0, 20}}, -1},
                                           // Scores 68 and 58: the farther enemy nearer the view's centre wins.
                                           NearCase{"Scores68And58", {{60, 2}, {10, 12}}, 1},
                                           NearCase{"Scores58And68", {{10, 12}, {60, 2}}, 0},
                                           // Among several there is no angle limit.
                                           NearCase{"SeveralOffView", {{150, 3}, {120, 3}}, 1},
                                           NearCase{"BothDead", {{10, 3, true}, {20, 4, true}}, -1},
                                           NearCase{"DeadSkippedEvenWhenBest", {{0, 1, true}, {40, 8}}, 1},
                                           // Mirror images score the same: the earlier hit keeps the place.
                                           NearCase{"TieGoesToEarlierLeft", {{-20, 5}, {20, 5}}, 0},
                                           NearCase{"TieGoesToEarlierRight", {{20, 5}, {-20, 5}}, 0},
                                           NearCase{"OnlyTheFirstTenWeighed", ElevenWithTheBestLast(), 0},
                                           // The look-forward button's wider search reaches farther.
                                           NearCase{"CustomRangeReachesFarther", {{0, 20}}, 0, 33.0f},
                                           NearCase{"CustomRangeOnlyWidensTheSearch", {{60, 20}}, -1, 33.0f}),
                         [](const ::testing::TestParamInfo<NearCase>& param) { return std::string(param.param.name); });

TEST_F(AttackInputFixture, AnEnemyInsideTooCloseRangeIsStillTargeted) {
  game::NearPlayerAttack* near = MakeTargeting(15.0f);
  near->too_close_range = 2.0f;
  skilltest::Fighter* close = MakeEnemy("close", At(10, 0.8f));
  Step();
  EXPECT_EQ(near->GetTarget(-1.0f), close);
}

TEST_F(AttackInputFixture, AngleIsMeasuredFromTheViewOnTheGroundPlane) {
  game::NearPlayerAttack* near = MakeTargeting();
  camera->GetTransform().SetPosition({0, 10, -5});
  camera->GetTransform().SetRotation(engine::Quaternion::Euler({40, 0, 0}));
  EXPECT_NEAR(near->GetAngleBetweenManually({0, 0, 10}), 0.0f, 1e-3f);
  EXPECT_NEAR(near->GetAngleBetweenManually({15, 0, -5}), 90.0f, 1e-3f);
  EXPECT_NEAR(near->GetAngleBetweenManually({0, 0, -20}), 180.0f, 1e-3f);
  // Straight under the camera there is no direction: 0, never a NaN.
  EXPECT_EQ(near->GetAngleBetweenManually({0, -3, -5}), 0.0f);
}

TEST_F(AttackInputFixture, HardLockedTargetComesBeforeACloserEnemy) {
  game::NearPlayerAttack* near = MakeTargeting();
  MakeEnemy("close", At(0, 2));
  skilltest::Fighter* locked = MakeEnemy("locked", At(40, 14));
  lock->targeted_entity = locked;
  Step();
  EXPECT_EQ(near->GetTarget(-1.0f), locked);
}

class AimedSearch : public AttackInputFixture {
 protected:
  void SetUp() override {
    AttackInputFixture::SetUp();
    skilltest::JournalDef* d = MakeDefinition("punch");
    MakeAttackButton(*d, *MakePlayerSkill(*d, "punch"));
    arrow = player->GetGameObject().GetComponentInChildren<game::SkillArrowDirection>(true);
  }
  game::SkillArrowDirection* arrow = nullptr;
};

TEST_F(AimedSearch, ADraggedReleaseTakesTheEnemyAlongTheAim) {
  // Outside the aimed sphere's reach (radius 3 around the aim line).
  MakeEnemy("ahead", At(0, 5));
  skilltest::Fighter* right = MakeEnemy("right", At(90, 9));
  arrow->ChangeRotation({1, 0, 0});
  attack->isDragged = true;
  Step();
  EXPECT_EQ(targeting->GetTarget(-1.0f), right);
  // The drag is read once: the next search is the near one again.
  EXPECT_FALSE(attack->isDragged);
  EXPECT_EQ(targeting->GetTarget(-1.0f)->Entity_Unique_ID, "ahead");
}

TEST_F(AimedSearch, AnAimAtNothingGivesNoTargetAndSkipsTheLock) {
  skilltest::Fighter* locked = MakeEnemy("locked", At(0, 5));
  lock->targeted_entity = locked;
  arrow->ChangeRotation({-1, 0, 0});
  attack->isDragged = true;
  Step();
  EXPECT_EQ(targeting->GetTarget(-1.0f), nullptr);
}

TEST_F(AimedSearch, TheAimedSearchStopsAtNearRange) {
  // The sweep of a radius-3 sphere over near_range (15) reaches 18.
  MakeEnemy("far", At(90, 19));
  arrow->ChangeRotation({1, 0, 0});
  attack->isDragged = true;
  Step();
  EXPECT_EQ(targeting->GetTarget(-1.0f), nullptr);
}

}  // namespace
}  // namespace attacktest
