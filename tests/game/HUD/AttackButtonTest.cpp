// The attack button, skill buttons, movement stick and the attack area's tap
// handler, pressed, dragged and released through the engine's pointer path.
#include "AttackInputFixture.h"

#include "Camera/CameraRotationZone.h"
#include "HUD/AttackEnemyButtonClick.h"

namespace attacktest {
namespace {

// The player gets one normal attack, the punch, bound to the attack button. Tests place enemies by
// angle and distance from the player, press or drag the button, and read the soft target and the
// punch's count of starts.
class AttackButton : public AttackInputFixture {
 protected:
  void SetUp() override {
    AttackInputFixture::SetUp();
    normal = MakeDefinition("punch", 0.3f, 0.4f, 0.5f);
    punch = MakePlayerSkill(*normal, "punch");
    MakeAttackButton(*normal, *punch);
  }
  // Worked out from the button's root at each call, so it gives the point to press in screen
  // space.
  Vector2 Button() const { return ScreenOf(*attackParts.root); }

  skilltest::JournalDef* normal = nullptr;
  skilltest::JournalSkill* punch = nullptr;
};

TEST_F(AttackButton, ReleaseSoftLocksTheNearEnemyAndStartsTheNormalAttack) {
  skilltest::Fighter* enemy = MakeEnemy("enemy", At(10, 4));
  Press(Button());
  EXPECT_TRUE(attackParts.range->GetGameObject().ActiveSelf()) << "the range circle shows while held";
  // Holding for three steps gives a start on the press time to show up, so a count of 0 means that
  // the press alone asks for nothing.
  Steps(3);
  EXPECT_EQ(punch->starts, 0) << "the normal attack fires on the release";
  Release();
  EXPECT_EQ(lock->soft_targeted_entity.Get(), enemy);
  EXPECT_FALSE(attackParts.range->GetGameObject().ActiveSelf());
  // The start may come a few steps after the release, so the test waits up to five and then checks
  // for exactly one.
  StepUntil([&] { return punch->starts > 0; }, 5);
  EXPECT_EQ(punch->starts, 1);
}

TEST_F(AttackButton, PressWhileCoolingShowsNoRangeButTheReleaseStillTargetsAndAsks) {
  skilltest::Fighter* enemy = MakeEnemy("enemy", At(0, 3));
  // Set directly on the skill; 5 s outlast the few steps of this test. Targeting and attacking are
  // separate, so the soft lock is still made while the start is refused.
  punch->cooldown_timer = 5.0f;
  Press(Button());
  EXPECT_FALSE(attackParts.range->GetGameObject().ActiveSelf());
  Release();
  EXPECT_EQ(lock->soft_targeted_entity.Get(), enemy);
  Steps(3);
  EXPECT_EQ(punch->starts, 0) << "the runtime refuses a cooling attack";
}

// The soft target stays null, and that must not block the attack.
TEST_F(AttackButton, AReleaseWithNoEnemyNearStillAttacks) {
  Tap(Button());
  Steps(2);
  EXPECT_EQ(lock->soft_targeted_entity.Get(), nullptr);
  EXPECT_EQ(punch->starts, 1);
}

// The enemy ahead is nearer, 5 against 8, so choosing the one at 90 degrees shows that the drag's
// direction outweighs distance. The release has to use the stick's value before zeroing it.
TEST_F(AttackButton, ADragAimsTheTargetChoice) {
  MakeEnemy("ahead", At(0, 5));
  skilltest::Fighter* right = MakeEnemy("right", At(90, 8));
  const Vector2 start = Button();
  Press(start);
  MoveTo({start.x + 120, start.y});
  EXPECT_TRUE(attack->isDragged);
  EXPECT_GT(attack->Horizontal(), 0.5f);
  Release();
  EXPECT_EQ(lock->soft_targeted_entity.Get(), right);
  EXPECT_FALSE(attack->isDragged);
  EXPECT_FLOAT_EQ(attack->Horizontal(), 0.0f) << "the release zeroes the stick";
}

TEST_F(AttackButton, AHardLockedTargetIsAttackedEvenWithAnotherEnemyCloser) {
  MakeEnemy("close", At(0, 2));
  skilltest::Fighter* locked = MakeEnemy("locked", At(30, 12));
  // Written straight into the hard lock. The release must carry it over to the soft target,
  // although the other enemy is at 2 and this one at 12.
  lock->targeted_entity = locked;
  Tap(Button());
  EXPECT_EQ(lock->soft_targeted_entity.Get(), locked);
}

// --- Skill buttons -----------------------------------------------------------

class SkillButtons : public AttackInputFixture {
 protected:
  // Anchored to the right edge, so a negative x moves the button inwards. The parts are filled for
  // the caller, who needs the root to press and the range to check.
  game::VariableJoystick* MakeSkillButton(skilltest::JournalDef& d, skilltest::JournalSkill& skill, Vector2 position,
                                          StickParts* parts) {
    auto* stick = MakeStick<game::VariableJoystick>(skill.tag + "-button", {1, 0}, position, false, parts);
    Bind(*stick, d, skill, false);
    return stick;
  }
};

TEST_F(SkillButtons, PressShowsTheRangeAndTheReleaseStartsTheSkill) {
  skilltest::JournalDef* d = MakeDefinition("kick", 0.4f, 0.6f, 0.8f);
  skilltest::JournalSkill* kick = MakePlayerSkill(*d, "kick");
  StickParts parts;
  MakeSkillButton(*d, *kick, {-450, 150}, &parts);
  // One step runs before the press, so the range circle has been hidden by the stick itself and
  // the later check sees a real change.
  Step();
  EXPECT_FALSE(parts.range->GetGameObject().ActiveSelf());
  Press(ScreenOf(*parts.root));
  EXPECT_TRUE(parts.range->GetGameObject().ActiveSelf());
  EXPECT_EQ(kick->starts, 0);
  Release();
  EXPECT_FALSE(parts.range->GetGameObject().ActiveSelf());
  StepUntil([&] { return kick->starts > 0; }, 5);
  EXPECT_EQ(kick->starts, 1);
}

TEST_F(SkillButtons, PressWithoutManaShowsNothingAndTheRuntimeRefusesTheRelease) {
  skilltest::JournalDef* d = MakeDefinition("kick");
  skilltest::JournalSkill* kick = MakePlayerSkill(*d, "kick");
  // The cost is set beyond the player's mana. The button shows no circle on the press, yet its
  // release is still passed on, so the refusal of the start is the runtime's.
  kick->SetManaCost(500);
  StickParts parts;
  MakeSkillButton(*d, *kick, {-450, 150}, &parts);
  Step();
  Press(ScreenOf(*parts.root));
  EXPECT_FALSE(parts.range->GetGameObject().ActiveSelf());
  Release();
  Steps(3);
  EXPECT_EQ(kick->starts, 0);
}

// One hold of a casting skill, with whether its release is expected to end the skill.
struct CastingCase {
  const char* name;
  int heldFrames;  // of 0.02 s
  bool endedAtRelease;
};

class CastingRelease : public SkillButtons, public ::testing::WithParamInterface<CastingCase> {};

TEST_P(CastingRelease, EndsOnlyAfterMoreThanFourTenths) {
  // The beam's times lie well beyond both holds, so a full end seen at the release comes from the
  // release and not from the skill running out.
  skilltest::JournalDef* d = MakeDefinition("beam", 2.0f, 2.2f, 2.4f);
  d->isCastingSkill = true;
  d->isSkillCanUseWhenMove = true;
  skilltest::JournalSkill* beam = MakePlayerSkill(*d, "beam");
  StickParts parts;
  MakeSkillButton(*d, *beam, {-450, 150}, &parts);
  Step();
  Press(ScreenOf(*parts.root));
  StepUntil([&] { return beam->starts > 0; }, 5);
  ASSERT_EQ(beam->starts, 1) << "a casting skill starts at the press";
  while (engine::Time::GameTime() < 0.02 * (GetParam().heldFrames + 0.5)) Step();
  Release();
  EXPECT_EQ(beam->isSkillFullEnd, GetParam().endedAtRelease);
  EXPECT_EQ(beam->starts, 1) << "a casting skill's release never starts another use";
}

INSTANTIATE_TEST_SUITE_P(Cases, CastingRelease,
                         ::testing::Values(CastingCase{"HeldThreeTenthsRunsOn", 15, false},
                                           CastingCase{"HeldFiveTenthsEnds", 25, true}),
                         [](const ::testing::TestParamInfo<CastingCase>& param) {
                           // The case name becomes part of the test's name, so it must be unique
                           // and made of letters, digits and underscores.
                           return std::string(param.param.name);
                         });

// Two things could start the kick twice: two queued taps, and a full end that is reported twice.
// Both happen here, and one start must remain.
TEST_F(SkillButtons, AQueuedPressStartsOnceEvenWhenTheUseFullyEndsTwice) {
  skilltest::JournalDef* first = MakeDefinition("slash", 0.2f, 0.4f, 0.6f);
  skilltest::JournalSkill* slash = MakePlayerSkill(*first, "slash");
  skilltest::JournalDef* second = MakeDefinition("kick", 0.2f, 0.4f, 0.6f);
  skilltest::JournalSkill* kick = MakePlayerSkill(*second, "kick");
  StickParts slashParts, kickParts;
  MakeSkillButton(*first, *slash, {-450, 150}, &slashParts);
  // The buttons are 250 px apart, so that a tap on one does not land on the other.
  MakeSkillButton(*second, *kick, {-700, 150}, &kickParts);
  Step();
  Tap(ScreenOf(*slashParts.root));
  StepUntil([&] { return slash->starts > 0; }, 5);
  ASSERT_EQ(slash->starts, 1);
  // Within the last 0.41 s before the full end a refused press is kept.
  Steps(4);
  Tap(ScreenOf(*kickParts.root));
  Tap(ScreenOf(*kickParts.root));
  EXPECT_EQ(kick->starts, 0);
  ASSERT_EQ(StepUntil([&] { return slash->isSkillFullEnd; }, 40) > 0, true);
  // The same use reaches its full end again before the queued start runs.
  slash->CancelOrDoneSkill();
  // Ten steps leave time for the queued start to run.
  Steps(10);
  EXPECT_EQ(kick->starts, 1);
}

// --- The skill behaviour's rules ------------------------------------------------

struct RuleCase {
  const char* name;
  // Copied to isSkillCanUseWhenMove of the first skill. It decides both whether that skill
  // overrides movement and whether the next press can interrupt it.
  bool firstMoves;
  // Whether the second press is expected to start its skill while the first still plays.
  bool secondStarts;
};

class SkillRules : public SkillButtons, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SkillRules, ASecondPressWhileTheFirstPlays) {
  const RuleCase& c = GetParam();
  // The first skill's times are 1 s and more, while only a tap and three steps of 0.02 s follow,
  // so it is still playing when the second press arrives.
  skilltest::JournalDef* first = MakeDefinition("first", 1.0f, 1.2f, 1.4f);
  first->isSkillCanUseWhenMove = c.firstMoves;
  skilltest::JournalSkill* a = MakePlayerSkill(*first, "first");
  skilltest::JournalDef* second = MakeDefinition("second", 0.3f, 0.4f, 0.5f);
  second->isSkillCanUseWhenMove = true;
  skilltest::JournalSkill* b = MakePlayerSkill(*second, "second");
  StickParts aParts, bParts;
  MakeSkillButton(*first, *a, {-450, 150}, &aParts);
  MakeSkillButton(*second, *b, {-700, 150}, &bParts);
  Step();
  Tap(ScreenOf(*aParts.root));
  StepUntil([&] { return a->starts > 0; }, 5);
  ASSERT_EQ(a->starts, 1);
  EXPECT_EQ(manager->IsOverriding(skills), !c.firstMoves) << "only a skill that forbids moving overrides";
  Tap(ScreenOf(*bParts.root));
  Steps(3);
  EXPECT_EQ(b->starts, c.secondStarts ? 1 : 0);
  if (c.secondStarts) {
    // The first skill is nowhere near its natural end this early, so a full end here means that it
    // was cut short.
    EXPECT_TRUE(a->isSkillFullEnd) << "the moving skill was interrupted";
  }
  // 200 steps are 4 s, more than both skills need one after the other.
  StepUntil([&] { return a->isSkillFullEnd && b->isSkillFullEnd; }, 200);
  EXPECT_FALSE(manager->IsOverriding()) << "the override ends with the skill";
}

INSTANTIATE_TEST_SUITE_P(Cases, SkillRules,
                         ::testing::Values(RuleCase{"NonMovingSkillRefusesTheNext", false, false},
                                           RuleCase{"MovingSkillIsInterrupted", true, true}),
                         [](const ::testing::TestParamInfo<RuleCase>& param) { return std::string(param.param.name); });

TEST_F(SkillButtons, AStunnedPlayerCannotStartASkill) {
  skilltest::JournalDef* d = MakeDefinition("kick");
  skilltest::JournalSkill* kick = MakePlayerSkill(*d, "kick");
  StickParts parts;
  MakeSkillButton(*d, *kick, {-450, 150}, &parts);
  Step();
  // Set before the tap, so the refusal must come from the start check. The override is checked
  // too, since a refused skill must not leave the player's movement blocked.
  player->IsStunt = true;
  Tap(ScreenOf(*parts.root));
  Steps(3);
  EXPECT_EQ(kick->starts, 0);
  EXPECT_FALSE(manager->IsOverriding());
}

// --- The movement stick ------------------------------------------------------------

struct StickCase {
  const char* name;
  float dragPixels;  // to the right of the press
  // The drag divided by the radius of 140 px and cut off at 1: 14 px give 0.1, and 400 px give 1
  // instead of about 2.86.
  float expectedX;
  // The stick's value times the pad's half size of 100 px, so the knob's centre gets no further
  // than the pad's edge.
  float expectedKnobX;
};

class MoveStick : public AttackInputFixture, public ::testing::WithParamInterface<StickCase> {};

// The smallest case, a tenth of the radius, must come through unchanged, which a dead zone would
// swallow or rescale.
TEST_P(MoveStick, NoDeadZoneAndClampedToTheCircle) {
  StickParts parts;
  auto* stick = MakeStick<game::VariableJoystick>("move", {0, 0}, {250, 250}, true, &parts);
  // The manager reads this stick for its own horizontal value, so the drag can be checked at both
  // ends.
  manager->moveJoystick = stick;
  Step();
  EXPECT_FALSE(parts.pad->GetGameObject().ActiveSelf()) << "the pad hides until touched";
  // Pressing 30 px right and 20 px below the centre makes the pad's jump visible. The drag is then
  // measured from this point; from the old centre, 14 px would count as 44.
  const Vector2 at{ScreenOf(*parts.root).x + 30, ScreenOf(*parts.root).y - 20};
  Press(at);
  EXPECT_TRUE(parts.pad->GetGameObject().ActiveSelf());
  EXPECT_NEAR(ScreenOf(*parts.pad).x, at.x, 1e-3f) << "the pad jumps under the finger";
  EXPECT_NEAR(ScreenOf(*parts.pad).y, at.y, 1e-3f);
  MoveTo({at.x + GetParam().dragPixels, at.y});
  EXPECT_NEAR(stick->Horizontal(), GetParam().expectedX, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
  EXPECT_NEAR(manager->GetH(), GetParam().expectedX, 1e-4f) << "the behaviour manager reads the stick";
  EXPECT_NEAR(parts.knob->GetAnchoredPosition().x, GetParam().expectedKnobX, 1e-3f);
  Release();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FALSE(parts.pad->GetGameObject().ActiveSelf());
}

// The drag radius is the pad's half size plus the knob's (100 + 40 px).
INSTANTIATE_TEST_SUITE_P(Cases, MoveStick,
                         ::testing::Values(StickCase{"TenthOfTheRadius", 14, 0.1f, 10}, StickCase{"Half", 70, 0.5f, 50},
                                           StickCase{"BeyondThePadClamps", 400, 1.0f, 100}),
                         [](const ::testing::TestParamInfo<StickCase>& param) {
                           return std::string(param.param.name);
                         });

// --- The attack area's tap -----------------------------------------------------------

struct RealignCase {
  // Names one mix of gesture, lock and angle. The expected result is true only for a tap with a
  // hard lock and an angle below 110.
  const char* name;
  bool drag;
  bool hardLock;
  float angle;
  bool realigns;
};

class AttackAreaTap : public AttackInputFixture, public ::testing::WithParamInterface<RealignCase> {};

TEST_P(AttackAreaTap, ReAimsOnATapWithinOneHundredTenDegrees) {
  const RealignCase& c = GetParam();
  engine::RectTransform* area = Rect("attack-area", nullptr, {1, 0}, {-200, 200}, {300, 300});
  auto* tap = area->GetGameObject().AddComponent<game::AttackEnemyButtonClick>();
  auto* zone = Make("zone")->AddComponent<game::CameraRotationZone>();
  // The angle is given directly, so the case does not depend on where the camera or the enemy
  // stands.
  zone->angleBetweenLines = c.angle;
  tap->selectAndLockTarget = lock;
  tap->cameraRotationZone = zone;
  if (c.hardLock) lock->targeted_entity = MakeEnemy("locked", At(0, 5));
  Step();
  const Vector2 at = ScreenOf(*area);
  Press(at);
  // 60 px stay within the area's half width of 150, so the dragging itself prevents the re-aim,
  // not a release outside the area.
  if (c.drag) MoveTo({at.x + 60, at.y});
  Release();
  EXPECT_EQ(lock->syncs, c.realigns ? 1 : 0);
  // Both flags must be cleared after a drag as well as after a tap, or the next gesture would
  // start with the old one's state.
  EXPECT_FALSE(tap->isThisButtonClicked);
  EXPECT_FALSE(tap->isThisDragged);
}

// The limit is exclusive: 109 re-aims and 110 does not. Each case expected to do nothing breaks
// just one condition, so a failure points at the rule concerned.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackAreaTap,
    ::testing::Values(RealignCase{"TapAt30", false, true, 30, true}, RealignCase{"TapAt109", false, true, 109, true},
                      RealignCase{"TapAt110", false, true, 110, false},
                      RealignCase{"TapAt150", false, true, 150, false}, RealignCase{"DragAt30", true, true, 30, false},
                      RealignCase{"TapWithoutHardLock", false, false, 30, false}),
    [](const ::testing::TestParamInfo<RealignCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace attacktest
