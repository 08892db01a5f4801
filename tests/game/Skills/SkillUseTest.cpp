// The life of one use: phases, the recovery cut, cancels with and without a
// bonus phase, the queue of the next press, cooldown, mana and the use token.
#include "SkillTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace skilltest;

namespace {

class SkillUseTest : public SkillFixture {
 protected:
  // A skill "hold" of the user's, started and in a custom phase that only
  // the test ends; its full end is due at 0.3 s and its release at `release`.
  JournalSkill* StartInCustomPhase(Fighter& user, float release) {
    JournalDef* d = MakeDefinition("hold", 0.2f, 0.3f, release);
    d->is_custom_end_skill_time = true;
    JournalSkill* skill = MakeSkill(user, *d, "hold");
    Use(*skill, user);
    Step();
    // The use starts one frame after the request, so the custom phase can only be opened after
    // that step. customFramesToRun stays at -1 unless the caller changes it.
    skill->StartCustomTime();
    return skill;
  }

  // Skill "a" playing, and skill "b" with a button for the presses tried during it.
  struct PlayingAndB {
    JournalSkill* a;
    JournalSkill* b;
    game::DynamicSkill* buttonB;
  };
  PlayingAndB UseAWithBReady(Fighter& user, JournalDef& a, JournalDef& b, bool normalAttackB = false) {
    // Braced initialisers run left to right, so A is set up before B. The button needs B's runtime
    // object and is filled in afterwards.
    PlayingAndB two{MakeSkill(user, a, "a"), MakeSkill(user, b, "b"), nullptr};
    two.buttonB = MakeButton(b, *two.b, normalAttackB);
    // Only requests A's start. A is not playing until the caller has stepped at least one frame.
    Use(*two.a, user);
    return two;
  }
};

constexpr float kFrameLengths[] = {1.0f / 30.0f, 1.0f / 60.0f};

TEST_F(SkillUseTest, OneUseRunsActiveEndingFullEndAndRecoveryAtEveryFrameLength) {
  for (float dt : kFrameLengths) {
    SetUp();
    Fighter* user = MakeFighter("user", false);
    JournalDef* d = MakeDefinition("strike", 0.4f, 0.6f, 0.8f);
    JournalSkill* skill = MakeSkill(*user, *d, "strike");
    Use(*skill, *user);
    // The flag is false only while a granted start is waiting for its frame; it is true again once
    // the skill has started.
    EXPECT_FALSE(skill->isEndCoroutineUseSkill) << "between its check and its start";
    EXPECT_FALSE(skill->isSkillStart);
    Step(dt);  // the start waits one frame
    EXPECT_TRUE(skill->isSkillStart);
    EXPECT_TRUE(skill->isEndCoroutineUseSkill);
    EXPECT_EQ(user->Entity_SBOP_Playing.Get(), skill);
    EXPECT_FALSE(skill->GetIsSkillDone());
    // Compares the whole journal, so both the order of the hooks and the absence of extra lines
    // are checked. The plain "anim" line also shows that an ordinary start does not cross-fade.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"strike:unique", "strike:anim", "strike:use"}));

    const double started = engine::Time::GameTime();
    // -1 marks a boundary not seen yet. If one is never reached, the -1 stays and fails the range
    // checks below. The 200 frames cover at least 3.3 s, well past the release at 0.8 s.
    double endedAt = -1, fullEndAt = -1, releasedAt = -1;
    for (int i = 0; i < 200 && releasedAt < 0; ++i) {
      Step(dt);
      const double t = engine::Time::GameTime() - started;
      if (endedAt < 0 && skill->isSkillEnd) endedAt = t;
      if (fullEndAt < 0 && skill->isSkillFullEnd) fullEndAt = t;
      if (releasedAt < 0 && !skill->isSkillStart) releasedAt = t;
    }
    // Each boundary is crossed on the frame the timer reaches it.
    EXPECT_NEAR(endedAt, 0.4, dt + 1e-4) << dt;
    // The window is centred one frame late: at 1/30 s it runs from about 0.6 to 0.667 s, which
    // allows up to two frames after the nominal time but none before it.
    EXPECT_NEAR(fullEndAt, 0.6 + dt, dt + 1e-4) << dt;
    EXPECT_NEAR(releasedAt, 0.8 + dt, dt + 1e-4) << dt;
    EXPECT_EQ(user->Entity_SBOP_Playing.Get(), nullptr);
    EXPECT_EQ(skill->skill_timer, 0.0f);
    EXPECT_EQ(skill->fullEnds, 1);
    EXPECT_EQ(journal.Count("strike:end"), 1u);
    EXPECT_EQ(Rules(*user).ends, 2) << "told at the end and at the full end";
    EXPECT_FALSE(Rules(*user).overriding);
    EXPECT_GT(skill->during, 0);
    EXPECT_GT(skill->ending, 0);
    // The journal belongs to the fixture and SetUp does not empty it. Without this the second
    // frame length would compare against the first one's lines too.
    journal.lines.clear();
  }
}

TEST_F(SkillUseTest, APressDuringAnotherSkillsRecoveryStartsAfterOneFrameAsACut) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* a = MakeDefinition("a");
  JournalDef* b = MakeDefinition("b");
  JournalSkill* skillA = MakeSkill(*user, *a, "a");
  JournalSkill* skillB = MakeSkill(*user, *b, "b");
  Use(*skillA, *user);
  // Full end reached but user not yet released is the recovery, from 0.6 to 0.8 s with the default
  // times. The assert stops the test if that window is never seen, since StepUntil then returns
  // -1.
  ASSERT_GT(StepUntil([&] { return skillA->isSkillFullEnd && skillA->isSkillStart; }), 0);

  Use(*skillB, *user);
  // The cut flag is raised while the start is still pending and dropped once B has started, so it
  // is read here, inside the animation hook and after the step.
  EXPECT_TRUE(skillB->IsJustCancelDelayAnimation);
  EXPECT_EQ(user->Entity_SBOP_Playing.Get(), nullptr) << "the cut releases the user at once";
  Step();
  EXPECT_TRUE(skillB->isSkillStart);
  EXPECT_TRUE(skillB->cutWhenAnimationChosen);
  EXPECT_FALSE(skillB->IsJustCancelDelayAnimation);
  EXPECT_EQ(user->Entity_SBOP_Playing.Get(), skillB);
  // A keeps counting its recovery and still releases the user when it is up.
  EXPECT_TRUE(skillA->isSkillStart);
  StepUntil([&] { return !skillA->isSkillStart; });
  // A's release clears the user's playing skill even though B holds that place by now. A null here
  // therefore does not mean that no skill is running.
  EXPECT_EQ(user->Entity_SBOP_Playing.Get(), nullptr);
  EXPECT_TRUE(skillB->isSkillStart);
}

TEST_F(SkillUseTest, ACancelWithABonusPhaseHoldsTheUserThenReleases) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* d = MakeDefinition("spin", 1.0f, 1.2f, 1.4f);
  // The bonus phase lasts 0.3 s, which is 15 frames of 0.02 s. The user stays held for all of it
  // and the full end waits until it is over.
  d->more_time_animation = 0.3f;
  JournalSkill* skill = MakeSkill(*user, *d, "spin");
  Use(*skill, *user);
  Steps(5);
  skill->CancelOrDoneSkill();
  EXPECT_TRUE(skill->isStartBonusTime);
  EXPECT_FALSE(skill->isSkillFullEnd);
  EXPECT_EQ(user->Entity_SBOP_Playing.Get(), skill);
  const int frames = StepUntil([&] { return !skill->isSkillStart; });
  EXPECT_EQ(frames, 16) << "15 bonus frames of 0.02 s, released on the next";
  EXPECT_EQ(skill->bonus, 15);
  EXPECT_TRUE(skill->isSkillFullEnd);
  EXPECT_EQ(user->Entity_SBOP_Playing.Get(), nullptr);
  EXPECT_EQ(skill->bonus_skill_timer, 0.0f);

  // Without a bonus phase the cancel ends the use at once.
  d->more_time_animation = 0.0f;
  // Uses the same runtime object again, which also shows that the earlier cancel left it in a
  // state that can start.
  Use(*skill, *user);
  Steps(3);
  skill->CancelOrDoneSkill();
  EXPECT_TRUE(skill->isSkillFullEnd);
  EXPECT_FALSE(skill->isSkillStart);
  EXPECT_EQ(user->Entity_SBOP_Playing.Get(), nullptr);
}

TEST_F(SkillUseTest, TheMoreTimePhaseKeepsHitsGoingAfterTheReleaseButNotAfterACancel) {
  Fighter* user = MakeFighter("user", false);
  Fighter* target = MakeFighter("target", false);
  JournalDef* d = MakeDefinition("throw", 0.2f, 0.3f, 0.4f);
  d->more_time_during_skill = 1.0f;
  JournalSkill* skill = MakeSkill(*user, *d, "throw");
  Use(*skill, *user);
  // Waits past the release at 0.4 s, so the hit that follows can only be accepted by the more-time
  // phase of 1.0 s.
  StepUntil([&] { return !skill->isSkillStart; });
  EXPECT_TRUE(skill->SkillCall(target, {}, true, -1)) << "still hits after its release";
  // A null target is refused even while the phase is open, so this result says nothing about the
  // phase itself.
  EXPECT_FALSE(skill->SkillCall(nullptr, {}, true, -1));
  // The two waits bracket the end of the phase: 0.9 s after the release it is still open, and at
  // 1.02 s it has closed.
  Simulate(0.9f);
  EXPECT_FALSE(skill->GetIsSkillDone());
  Simulate(0.12f);
  EXPECT_TRUE(skill->GetIsSkillDone());
  EXPECT_FALSE(skill->SkillCall(target, {}, true, -1));

  // A cancelled use keeps no after-phase.
  Use(*skill, *user);
  Steps(3);
  skill->CancelAnimation();  // not ended yet and may not be used while moving: refused
  EXPECT_FALSE(skill->isCancelAnim);
  skill->CancelOrDoneSkill();
  // The cancel comes during the active part, before the phase would have begun. Done must be
  // reported at once and the timer must be back at zero, or hits would go on for a use that was
  // broken off.
  EXPECT_TRUE(skill->GetIsSkillDone());
  EXPECT_EQ(skill->more_time_during_timer, 0.0f);
  EXPECT_FALSE(skill->SkillCall(target, {}, true, -1));
}

TEST_F(SkillUseTest, AnInterruptedMovingSkillKeepsNoAfterPhaseEither) {
  // The skill behaviour interrupts a skill that allows moving with the two
  // cancel steps only; the more-time phase must not outlive that.
  Fighter* user = MakeFighter("user", false);
  Fighter* target = MakeFighter("target", false);
  JournalDef* walk = MakeDefinition("walk", 1.0f, 1.2f, 1.4f);
  // Sends RulesBehaviour::CanUseSkill down its interrupting branch, which calls CancelAnimation
  // and AfterCancelAnimation but never CancelOrDoneSkill.
  walk->isSkillCanUseWhenMove = true;
  walk->more_time_during_skill = 2.0f;
  JournalDef* other = MakeDefinition("other");
  JournalSkill* walking = MakeSkill(*user, *walk, "walk");
  JournalSkill* next = MakeSkill(*user, *other, "other");
  Use(*walking, *user);
  Steps(5);
  // The interruption happens inside the request itself, so the walking skill is checked before any
  // further step. Only the new skill's start has to wait for the next frame.
  Use(*next, *user);
  EXPECT_FALSE(walking->isSkillStart);
  EXPECT_TRUE(walking->GetIsSkillDone());
  EXPECT_FALSE(walking->SkillCall(target, {}, true, -1));
  Step();
  EXPECT_TRUE(next->isSkillStart);
}

TEST_F(SkillUseTest, ACustomPhaseHoldsTheFullEndUntilItEnds) {
  Fighter* user = MakeFighter("user", false);
  // The release is put at 2.0 s so that the recovery cannot be over before the custom phase has
  // run its 0.6 s.
  JournalSkill* skill = StartInCustomPhase(*user, 2.0f);
  skill->customFramesToRun = 30;  // 0.6 s, past the full-end time
  const int frames = StepUntil([&] { return skill->isSkillFullEnd; });
  EXPECT_EQ(frames, 31) << "takes effect on the frame after the phase ends";
  // JournalSkill counts a full end before the base class decides. From 0.3 s to about 0.6 s there
  // are some 15 frames of 0.02 s, hence more than ten attempts although the full end takes effect
  // once.
  EXPECT_GT(skill->fullEnds, 10) << "attempted every frame from 0.3 s on";
  EXPECT_TRUE(skill->isEndedCustomTime);
}

TEST_F(SkillUseTest, ACancelDuringACustomPhaseStillFullyEndsTheSkill) {
  Fighter* user = MakeFighter("user", false);
  JournalSkill* skill = StartInCustomPhase(*user, 0.5f);  // never ended by the skill
  Steps(3);
  // The custom phase would hold back a normal full end for ever here, because customFramesToRun is
  // -1. The cancel has to get past that hold, or the user would stay locked.
  skill->CancelOrDoneSkill();
  EXPECT_TRUE(skill->isSkillFullEnd);
  EXPECT_FALSE(skill->isSkillStart);
  Use(*skill, *user);
  Step();
  EXPECT_TRUE(skill->isSkillStart) << "the skill can be used again";
}

// --- The queue -------------------------------------------------------------

struct QueueCase {
  const char* name;
  float remainingWhenPressed;  // seconds of A left before its full end
  // Expected both for the queue entry and for B having started after A's full end.
  bool queued;
};

TEST_F(SkillUseTest, APressQueuesOnlyInTheLastMomentsOfThePlayingSkill) {
  // The two cases lie on either side of the limit: 0.5 s left is too early and is dropped, 0.3 s
  // left is kept until A fully ends.
  const QueueCase cases[] = {{"early", 0.5f, false}, {"within 0.41 s", 0.3f, true}};
  for (const QueueCase& c : cases) {
    SetUp();
    Fighter* user = MakeFighter("user", false);
    // A's active part covers the moments tried: after its end the user is
    // free again and B would start at once instead of queueing.
    JournalDef* a = MakeDefinition("a", 0.9f, 1.0f, 1.2f);
    JournalDef* b = MakeDefinition("b");
    const PlayingAndB two = UseAWithBReady(*user, *a, *b, true);
    // A has to be playing before its remaining time means anything.
    Step();
    // A fully ends at 1.0 s, so the presses fall at about 0.5 s and 0.7 s on its timer, both
    // before its active part ends at 0.9 s. The small margin absorbs float rounding.
    StepUntil([&] { return two.a->GetRemainingFullEndTime() <= c.remainingWhenPressed + 1e-4f; });
    Press(*two.buttonB);
    EXPECT_EQ(user->Queue_Next_Skill_Play.Get() == two.buttonB, c.queued) << c.name;
    StepUntil([&] { return two.a->isSkillFullEnd; });
    // The full end launches the queued use, and that start waits one frame like any other.
    Step();
    EXPECT_EQ(two.b->isSkillStart, c.queued) << c.name;
    if (c.queued) {
      EXPECT_TRUE(two.b->lastCrossfade) << "a queued use from the attack button cross-fades";
      EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), nullptr);
      EXPECT_EQ(two.b->starts, 1);
    }
  }
}

TEST_F(SkillUseTest, BlendOutTimeQueuesOnlyOnTheSkillsOwnTimer) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* a = MakeDefinition("a", 3.1f, 3.2f, 3.4f);
  JournalDef* b = MakeDefinition("b", 3.0f, 3.2f, 3.4f);
  b->blend_out_time = 2.0f;
  const PlayingAndB two = UseAWithBReady(*user, *a, *b);
  // Between 3.0 and 3.1 s A is still active and within the usual queueing window, so the refusal
  // that follows comes from B's blend_out_time and not from the moment of the press.
  StepUntil([&] { return two.a->GetRemainingFullEndTime() < 0.2f; });
  Press(*two.buttonB);
  EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), nullptr) << "an idle B never qualifies";
  StepUntil([&] { return !two.a->isSkillStart; });

  Press(*two.buttonB);
  Step();
  ASSERT_TRUE(two.b->isSkillStart);
  // B is now pressed during its own use. About 1.0 s on its timer is short of the 2.0 s blend-out
  // time; 1.1 s more brings it to about 2.1 s, and the press is queued.
  Simulate(1.0f);
  Press(*two.buttonB);
  EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), nullptr) << "B's own timer is below 2 s";
  Simulate(1.1f);
  Press(*two.buttonB);
  // About 1.1 s is still left before B's full end, far more than the usual window, so only the
  // blend-out rule can have let this press in.
  EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), two.buttonB);
}

TEST_F(SkillUseTest, RefusedForCooldownOrManaQueuesNothing) {
  Fighter* user = MakeFighter("user", false, 10);
  JournalDef* a = MakeDefinition("a", 0.95f, 1.0f, 1.2f);
  JournalDef* b = MakeDefinition("b");
  b->skill_mana_cost = 20;
  const PlayingAndB two = UseAWithBReady(*user, *a, *b);
  // The moment suits queueing, and no frame passes between the presses below. Each refusal
  // therefore has a single cause: first the cost of 20 against 10 mana, then the cooldown.
  StepUntil([&] { return two.a->GetRemainingFullEndTime() < 0.2f; });
  Press(*two.buttonB);
  EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), nullptr) << "too little mana";
  b->skill_mana_cost = 0;
  // The runtime object has a cost field of its own, so clearing the definition's cost alone is not
  // enough here.
  two.b->mana_cost = 0;
  two.b->cooldown_timer = 3.0f;
  Press(*two.buttonB);
  EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), nullptr) << "cooling down";
  two.b->cooldown_timer = 0.0f;
  Press(*two.buttonB);
  EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), two.buttonB);
  Press(*two.buttonB);  // the button already queued: nothing changes
  EXPECT_EQ(user->Queue_Next_Skill_Play.Get(), two.buttonB);
}

TEST_F(SkillUseTest, AQueuedPressStartsOneUseEvenWhenTheSkillFullyEndsTwice) {
  Fighter* user = MakeFighter("user", false);
  // The recovery lasts 0.4 s, which leaves room to end A a second time after its full end.
  JournalDef* a = MakeDefinition("a", 0.95f, 1.0f, 1.4f);
  JournalDef* b = MakeDefinition("b");
  const PlayingAndB two = UseAWithBReady(*user, *a, *b);
  StepUntil([&] { return two.a->GetRemainingFullEndTime() < 0.3f; });
  Press(*two.buttonB);
  ASSERT_EQ(user->Queue_Next_Skill_Play.Get(), two.buttonB);
  StepUntil([&] { return two.a->isSkillFullEnd; });
  // An AI task or a knock-back module ends A again during its recovery.
  two.a->CancelOrDoneSkill();
  // Confirms that the full-end path really ran twice; otherwise the single start of B would prove
  // nothing.
  EXPECT_EQ(two.a->fullEnds, 2);
  Steps(3);
  // The first full end must take the press out of the queue before B starts. If it stayed there,
  // the second one would launch B again.
  EXPECT_EQ(two.b->starts, 1);
  // And once B runs, a later second full end of A fires nothing.
  two.a->CancelOrDoneSkill();
  Steps(3);
  EXPECT_EQ(two.b->starts, 1);
}

TEST_F(SkillUseTest, TwoStartsInOneFrameMakeOneUse) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* d = MakeDefinition("a");
  JournalSkill* skill = MakeSkill(*user, *d, "a");
  Use(*skill, *user);
  // The first request is granted but still waiting for its frame, so isSkillStart is not yet set
  // and cannot be what stops the second one.
  Use(*skill, *user);
  Step();
  EXPECT_EQ(skill->starts, 1);
  // The refused request must not leave the flag at false, which would look like a start that is
  // still pending.
  EXPECT_TRUE(skill->isEndCoroutineUseSkill);
}

TEST_F(SkillUseTest, APressWhoseButtonIsSwitchedOffBeforeItsStartLeavesNoPendingStart) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* d = MakeDefinition("a");
  JournalSkill* skill = MakeSkill(*user, *d, "a");
  game::DynamicSkill* button = MakeButton(*d, *skill);
  Press(*button);
  ASSERT_FALSE(skill->isEndCoroutineUseSkill);
  // Press runs the routine on the button, so this kills it between the check and the start. The
  // flag has to be restored right here, with no frame in between, because the routine will never
  // resume to do it.
  button->GetGameObject().SetActive(false);
  EXPECT_TRUE(skill->isEndCoroutineUseSkill) << "AI users wait on this flag";
  Step();
  EXPECT_FALSE(skill->isSkillStart);
}

// --- Cooldown and mana -------------------------------------------------------

TEST_F(SkillUseTest, CooldownTextCountsDownAndHidesOnlyForABoundSkill) {
  // A player is needed: MakeSkill gives only players the text and cover that are dereferenced
  // below.
  Fighter* user = MakeFighter("user", true);
  JournalDef* d = MakeDefinition("cd", 0.1f, 0.2f, 0.3f);
  d->skill_cooldown = 1.2f;
  JournalSkill* skill = MakeSkill(*user, *d, "cd");
  skill->is_can_display_cd = true;
  skill->isSkillDisplaying = true;
  Use(*skill, *user);
  Step();
  engine::Text& text = *skill->skill_cd_uiText;
  EXPECT_EQ(text.GetText(), "1");
  EXPECT_TRUE(text.GetGameObject().ActiveSelf());
  EXPECT_TRUE(skill->cooldownCover->ActiveSelf());
  EXPECT_FALSE(skill->CheckCD());
  Simulate(0.1f);  // the first tick writes 1.2, then counts down
  EXPECT_EQ(text.GetText(), "1");
  // The text is written before the tick is taken off, so each reading stands 0.1 above plain
  // subtraction: 0.4 s into 1.2 s it shows 0.9, and 1.1 s in it shows 0.2.
  Simulate(0.3f);
  EXPECT_EQ(text.GetText(), "0.9");
  Simulate(0.7f);
  EXPECT_EQ(text.GetText(), "0.2");
  Simulate(0.1f);
  EXPECT_EQ(text.GetText(), "0.1");
  Simulate(0.1f);
  EXPECT_EQ(skill->cooldown_timer, 0.0f);
  EXPECT_TRUE(skill->CheckCD());
  EXPECT_FALSE(text.GetGameObject().ActiveSelf());
  EXPECT_FALSE(skill->cooldownCover->ActiveSelf());

  // Unbound from its slot, the text and cover stay as they were.
  skill->isSkillDisplaying = false;
  StepUntil([&] { return !skill->isSkillStart; });
  Use(*skill, *user);
  Step();
  // Runs past the whole 1.2 s cooldown, so the skill is ready again and only the display is left
  // to check.
  Simulate(1.3f);
  EXPECT_TRUE(skill->CheckCD());
  // The text was hidden when the first cooldown ended, so the second use turned it on again. The
  // end of that cooldown leaves it on because the skill is no longer displayed in a slot.
  EXPECT_TRUE(text.GetGameObject().ActiveSelf());
}

TEST_F(SkillUseTest, ABoundSkillTakesTheSlotsCooldownDisplay) {
  Fighter* user = MakeFighter("user", true);
  JournalDef* a = MakeDefinition("a", 0.1f, 0.2f, 0.3f);
  a->skill_cooldown = 3.0f;
  JournalDef* b = MakeDefinition("b");
  JournalSkill* skillA = MakeSkill(*user, *a, "a");
  JournalSkill* skillB = MakeSkill(*user, *b, "b");
  auto* slot = Make("slot")->AddComponent<game::DynamicSkill>();
  slot->skill_cd_uiText = Make("slot-text")->AddComponent<engine::Text>();
  slot->cooldownCover = Make("slot-cover");
  slot->childHud_joystick = Make("slot-stick")->AddComponent<game::JoystickBase>();
  // Lets the slot's start run while it is still empty, which is what hides the stick.
  Step();
  EXPECT_FALSE(slot->childHud_joystick->GetGameObject().ActiveSelf()) << "an empty slot hides its stick";

  // The runtime objects write the slot's text, as weapons make them.
  skillA->skill_cd_uiText = slot->skill_cd_uiText;
  skillA->cooldownCover = slot->cooldownCover;
  skillB->skill_cd_uiText = slot->skill_cd_uiText;
  // Binding raises both display flags on the skill and shows the stick. Tests that skip the slot
  // have to set the flags by hand.
  slot->ChangeSkill(a, skillA);
  EXPECT_TRUE(skillA->is_can_display_cd && skillA->isSkillDisplaying);
  EXPECT_TRUE(slot->childHud_joystick->GetGameObject().ActiveSelf());
  Use(*skillA, *user);
  Step();
  EXPECT_TRUE(slot->cooldownCover->ActiveSelf());

  // Replacing A has to lower its two display flags as well as hide the cover, or A's running
  // cooldown would go on writing into a slot that now shows B.
  slot->ChangeSkill(b, skillB);  // no cooldown: both hide
  EXPECT_FALSE(skillA->is_can_display_cd || skillA->isSkillDisplaying);
  EXPECT_FALSE(slot->cooldownCover->ActiveSelf());
  slot->ChangeSkill(a, skillA);  // still cooling down: shown at once
  EXPECT_TRUE(slot->cooldownCover->ActiveSelf());
  EXPECT_TRUE(slot->skill_cd_uiText->GetGameObject().ActiveSelf());

  // Empties the slot: the skill reference is dropped and the stick and cover are hidden, but A's
  // cooldown is not touched.
  slot->ChangeSkill(true);
  EXPECT_FALSE(slot->cooldownCover->ActiveSelf());
  EXPECT_FALSE(slot->childHud_joystick->GetGameObject().ActiveSelf());
  EXPECT_EQ(slot->skill_SKOP.Get(), nullptr);
  const float before = skillA->cooldown_timer;
  Simulate(0.5f);
  EXPECT_LT(skillA->cooldown_timer, before) << "the cooldown keeps counting unbound";
  // Only part of the 3.0 s has passed, so binding A again must bring the cover back without a new
  // use.
  slot->ChangeSkill(a, skillA);
  EXPECT_TRUE(slot->cooldownCover->ActiveSelf());
}

TEST_F(SkillUseTest, CooldownLastsTheSameAtEveryFrameLength) {
  for (float dt : {1.0f / 30.0f, 1.0f / 45.0f, 1.0f / 60.0f}) {
    SetUp();
    Fighter* user = MakeFighter("user", false);
    JournalDef* d = MakeDefinition("cd");
    d->skill_cooldown = 12.0f;
    JournalSkill* skill = MakeSkill(*user, *d, "cd");
    Use(*skill, *user);
    Step(dt);
    const double started = engine::Time::GameTime();
    StepUntil([&] { return skill->CheckCD(); }, 100000, dt);
    // The allowed error is one frame over the whole 12 s, which is 720 frames at 1/60 s. A small
    // loss on each tick would add up and fail this.
    EXPECT_NEAR(engine::Time::GameTime() - started, 12.0, dt + 1e-3) << dt;
  }
}

struct CooldownCase {
  const char* name;
  bool player;
  bool noCooldownFlag;
  float cooldown;
  // The cooldown expected right after the start, before any of it has been counted down.
  float expected;
};

TEST_F(SkillUseTest, CooldownSecondsFollowTheDebugFlagForThePlayerOnly) {
  // The flag cuts the player's 12 s to 0.5 s and leaves the enemy's alone. The last row checks
  // that a cooldown of zero stays zero.
  const CooldownCase cases[] = {{"player, flag on", true, true, 12.0f, 0.5f},
                                {"enemy, flag on", false, true, 12.0f, 12.0f},
                                {"player, flag off", true, false, 12.0f, 12.0f},
                                {"no cooldown", true, false, 0.0f, 0.0f}};
  for (const CooldownCase& c : cases) {
    SetUp();
    Debug()->isNoCooldown = c.noCooldownFlag;
    Fighter* user = MakeFighter("user", c.player);
    JournalDef* d = MakeDefinition("cd");
    d->skill_cooldown = c.cooldown;
    JournalSkill* skill = MakeSkill(*user, *d, "cd");
    Use(*skill, *user);
    Step();
    EXPECT_NEAR(skill->cooldown_timer, c.expected, 1e-6f) << c.name;
    // With nothing to count down, the routine must not be started at all.
    EXPECT_EQ(skill->cooldownRoutine.IsRunning(), c.expected > 0.0f) << c.name;
    // Drops the debug instance along with its world, so the next pass starts without the old
    // flags.
    TearDown();
  }
}

TEST_F(SkillUseTest, ManaIsChargedOnlyWithAManaBarAndTheCastingCooldownWaitsForTheFullEnd) {
  Fighter* withBar = MakeFighter("hero", false);
  // The bar is attached after MakeFighter, so the hero already holds 100 mana. Both skills share
  // one definition, and the bar is the only difference that matters: 100 - 30 = 70 with it, 100
  // without.
  withBar->_manaBar = Make("bar")->AddComponent<game::ManaBar>();
  Fighter* withoutBar = MakeFighter("enemy", false);
  JournalDef* cast = MakeDefinition("cast", 0.4f, 0.6f, 0.8f);
  cast->isCastingSkill = true;
  cast->skill_cooldown = 5.0f;
  cast->skill_mana_cost = 30;
  JournalSkill* charged = MakeSkill(*withBar, *cast, "charged");
  JournalSkill* free = MakeSkill(*withoutBar, *cast, "free");
  Use(*charged, *withBar);
  Use(*free, *withoutBar);
  Step();
  EXPECT_EQ(withBar->CurrentMana(), 70);
  EXPECT_EQ(withoutBar->CurrentMana(), 100);
  EXPECT_EQ(charged->cooldown_timer, 0.0f) << "a casting skill cools down from its full end";
  StepUntil([&] { return charged->isSkillFullEnd; });
  // Still the full 5.0 on the frame of the full end, which shows that the cooldown began there and
  // not at the start of the use.
  EXPECT_EQ(charged->cooldown_timer, 5.0f);

  // The hero is not a player, so unlike the no-cooldown flag this one also spares other fighters.
  Debug()->isNoMana = true;
  StepUntil([&] { return !charged->isSkillStart; });
  charged->cooldown_timer = 0.0f;
  // The running countdown has to stop together with the reset timer, so that the next use meets
  // neither a cooldown nor an old routine.
  charged->StopAllCoroutines();
  const int before = withBar->CurrentMana();
  Use(*charged, *withBar);
  Step();
  EXPECT_TRUE(charged->isSkillStart);
  EXPECT_EQ(withBar->CurrentMana(), before);
}

// --- The use token -----------------------------------------------------------

TEST_F(SkillUseTest, DelayedStepsOfACancelledUseDoNotRun) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* d = MakeDefinition("slam", 0.2f, 0.8f, 1.0f);
  JournalSkill* skill = MakeSkill(*user, *d, "slam");
  skill->delayedStepAfter = 0.3f;
  Use(*skill, *user);
  // The delay of 0.3 s falls well before the release at 1.0 s, so the step has run by the time the
  // wait ends.
  StepUntil([&] { return !skill->isSkillStart; });
  EXPECT_EQ(skill->delayedStepsRun, 1) << "a use that runs on does its delayed step";

  Use(*skill, *user);
  StepUntil([&] { return skill->isSkillEnd; });
  // The active part ends at 0.2 s, so the cancel comes before the step is due at 0.3 s. The 0.5 s
  // that follow pass that moment, and the count must stay at 1.
  skill->CancelOrDoneSkill();
  Simulate(0.5f);
  EXPECT_EQ(skill->delayedStepsRun, 1);

  // A new use also outdates the old one's steps.
  skill->delayedStepAfter = 0.5f;
  Use(*skill, *user);
  Step();
  Simulate(0.2f);
  skill->CancelOrDoneSkill();
  Use(*skill, *user);
  Step();
  // The first use's step was due 0.5 s after its start. With 0.2 s before the cancel and 0.35 s
  // after it, that moment has passed, while the second use is only 0.35 s old and its own step is
  // still to come.
  Simulate(0.35f);
  EXPECT_EQ(skill->delayedStepsRun, 1) << "the first use's step came due in the second use";
  Simulate(0.3f);
  EXPECT_EQ(skill->delayedStepsRun, 2);
}

TEST_F(SkillUseTest, PuttingTheWeaponAwayMidUseReleasesTheUserAndDropsItsSteps) {
  Fighter* user = MakeFighter("user", false);
  JournalDef* d = MakeDefinition("slam", 0.5f, 0.8f, 1.0f);
  d->skill_cooldown = 2.0f;
  d->more_time_during_skill = 1.0f;
  JournalSkill* skill = MakeSkill(*user, *d, "slam");
  Use(*skill, *user);
  Step();
  // A step the skill left on another component (its user) checks the token too.
  const game::SkillUseToken token = skill->CurrentUse();
  int ranOnUser = 0;
  // A weak-looking plain pointer would not do here: the callback tests the reference before it
  // asks the skill about the token, so both a missing skill and an outdated use end quietly.
  engine::Ref<JournalSkill> held = skill;
  // The timer runs on the user, which stays active when the weapon is put away. It will still
  // fire, so only the token comparison can keep the step from counting.
  user->CallAfter(0.3f, [&ranOnUser, held, token] {
    if (held && held->IsCurrentUse(token)) ++ranOnUser;
  });
  Steps(3);
  // The lock must be held at this point, or finding it free after the weapon is switched off would
  // show nothing.
  ASSERT_TRUE(Rules(*user).overriding);

  engine::GameObject& weapon = skill->GetTransform().GetParent()->GetGameObject();
  // The checks that follow run before any step, so the release has to happen during the
  // deactivation itself and not on a later frame.
  weapon.SetActive(false);
  EXPECT_EQ(user->Entity_SBOP_Playing.Get(), nullptr);
  EXPECT_FALSE(skill->isSkillStart);
  EXPECT_TRUE(skill->GetIsSkillDone());
  EXPECT_FALSE(Rules(*user).overriding) << "the user may move again";
  // Goes past the 0.3 s at which the user's callback is due.
  Simulate(0.5f);
  EXPECT_EQ(ranOnUser, 0);

  weapon.SetActive(true);
  const float left = skill->cooldown_timer;
  EXPECT_GT(left, 0.0f);
  EXPECT_TRUE(skill->cooldownRoutine.IsRunning()) << "the cooldown goes on";
  StepUntil([&] { return skill->CheckCD(); });
  Use(*skill, *user);
  Step();
  EXPECT_TRUE(skill->isSkillStart) << "usable again";
}

TEST_F(SkillUseTest, ARefusedUserOrMissingDefinitionNeverCrashesAUse) {
  Fighter* user = MakeFighter("user", false);
  // Makes RulesBehaviour::CanUseSkill refuse at its first check. The refused use must still leave
  // isEndCoroutineUseSkill true.
  user->IsStunt = true;
  JournalDef* d = MakeDefinition("a");
  JournalSkill* skill = MakeSkill(*user, *d, "a");
  Use(*skill, *user);
  Step();
  EXPECT_FALSE(skill->isSkillStart);
  EXPECT_TRUE(skill->isEndCoroutineUseSkill);

  // Never passed through Init, so it has no definition, user or journal. The calls below must
  // simply return, and stepping the world afterwards must not start anything.
  auto* bare = Make("bare")->AddComponent<JournalSkill>();
  EXPECT_FALSE(bare->CheckCanUseSkill(nullptr));
  bare->BeforeUseSkill(true, false);
  bare->CancelOrDoneSkill();
  bare->RotateArrow();
  Step();
  EXPECT_FALSE(bare->isSkillStart);
}

}  // namespace
