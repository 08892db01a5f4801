// The six animation-controller kinds from content, installing them on an
// entity, the animation-state hooks inside the content's controllers, and the
// avatar preview's reset.

#include "support/GameContent.h"
#include "support/WorldFixture.h"

#include "Human/BasePlayerTPose.h"
#include "Human/CC_Hand.h"
#include "Human/CC_NormalHuman.h"
#include "Human/CC_OneHandMace.h"
#include "Human/CC_OneHandSword.h"
#include "Human/CC_Trident.h"
#include "Human/CC_TwoHandSword.h"
#include "Human/Player/PlayerCharacter.h"
#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

using engine::Animator;

// Helpers to find a controller kind by asset name, run it on a fresh object and compare states by
// hash. Tests advance the world by hand in frames of 1/60 s, so every wait below is a count of
// frames.
class CharacterAnimationTest : public enginetest::WorldFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }

  // The name is appended to "characters/", so "CC_Hand" looks up "characters/CC_Hand". The result
  // is a pointer, which the kind test checks for null before it dereferences it.
  game::CharacterControllerScriptBase* Kind(const std::string& name) {
    return world->GetOrAddSystem<engine::AssetDatabase>().Find<game::CharacterControllerScriptBase>("characters/" +
                                                                                                    name);
  }
  // One frame runs before the animator is handed back, so callers see it after its first update
  // and not at the moment the controller was assigned.
  Animator* MakeAnimator(engine::AnimatorController* controller) {
    Animator* a = Make("model")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(controller);
    Step(1.0f / 60.0f);
    return a;
  }
  static int Hash(const char* name) { return Animator::StringToHash(name); }
  // Looks only at the current state of layer 0. That is why the jump test also accepts a running
  // transition.
  static bool Playing(const Animator& a, const char* state) {
    return a.GetCurrentAnimatorStateInfo(0).shortNameHash == Hash(state);
  }
};

// One row of the kind test: an asset name and the class that asset must have at run time. The type
// is kept by pointer because std::type_info cannot be copied; the objects typeid refers to live
// until the program ends.
struct KindCase {
  const char* asset;
  const std::type_info* type;
};

class ControllerKindTest : public CharacterAnimationTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ControllerKindTest, HoldsAControllerWithTheLocomotionStatesAndParameters) {
  // Capturing starts before the lookup, so warnings from finding the asset, installing its
  // controller and running the first frame all count against the zero expected at the end.
  engine::LogCapture warnings(engine::LogLevel::Warning);
  game::CharacterControllerScriptBase* kind = Kind(GetParam().asset);
  ASSERT_NE(kind, nullptr);
  // typeid on the dereferenced pointer gives the run-time class, so an asset with the right name
  // but another kind fails here. The null check above has to come first.
  EXPECT_EQ(typeid(*kind), *GetParam().type);
  ASSERT_NE(kind->GetAnimatorController(), nullptr);
  Animator* a = MakeAnimator(kind->GetAnimatorController());
  for (const char* state :
       {"Idle", "Run", "jump_start", "double_jump", "jump_air", "jump_end", "swim_idle", "swim_move", "Die"}) {
    EXPECT_TRUE(a->HasState(0, Hash(state))) << state;
  }
  using game::GlobalAnimIDs;
  // States are looked up by hashed name, but these ids go to HasParameter as they are; a failure
  // prints the number of the missing one.
  for (int id : {GlobalAnimIDs::GetParamIDHorizontal, GlobalAnimIDs::GetParamIDVertical, GlobalAnimIDs::GetParamIDSpeed,
                 GlobalAnimIDs::GetParamIDGrounded, GlobalAnimIDs::GetParamIDJump, GlobalAnimIDs::GetParamIDInWater,
                 GlobalAnimIDs::GetParamIDIsPlayingInWaterAnimator, GlobalAnimIDs::GetParamIDIsDoneRollKick,
                 GlobalAnimIDs::GetParamIDIsPressMove, GlobalAnimIDs::GetParamIDIsChangeWeaponInWater,
                 GlobalAnimIDs::GetParamIDEndSkill, GlobalAnimIDs::GetParamIDIsFullEndDelay}) {
    EXPECT_TRUE(a->HasParameter(id)) << id;
  }
  EXPECT_TRUE(a->GetBool("Grounded"));  // a character starts on the ground
  EXPECT_TRUE(Playing(*a, "Idle"));
  EXPECT_EQ(warnings.Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControllerKindTest,
                         ::testing::Values(KindCase{"CC_Hand", &typeid(game::CC_Hand)},
                                           KindCase{"CC_NormalHuman", &typeid(game::CC_NormalHuman)},
                                           KindCase{"CC_OneHandMace", &typeid(game::CC_OneHandMace)},
                                           KindCase{"CC_OneHandSword", &typeid(game::CC_OneHandSword)},
                                           KindCase{"CC_Trident", &typeid(game::CC_Trident)},
                                           KindCase{"CC_TwoHandSword", &typeid(game::CC_TwoHandSword)}));

TEST_F(CharacterAnimationTest, AnEntityStartsOnItsNormalControllerAndSwapsByKind) {
  game::CharacterControllerScriptBase* normal = Kind("CC_NormalHuman");
  game::CharacterControllerScriptBase* sword = Kind("CC_OneHandSword");
  ASSERT_TRUE(normal && sword);
  engine::GameObject* go = Make("hero");
  // The object stays inactive while it is wired, so the hero first becomes active with its
  // animator and normal controller already set. The step after activation then leaves the normal
  // controller installed.
  go->SetActive(false);
  Animator* a = go->AddComponent<Animator>();
  auto* hero = go->AddComponent<game::PlayerCharacter>();
  hero->animator = a;
  hero->normal_AnimatorController = normal;
  go->SetActive(true);
  Step(1.0f / 60.0f);
  EXPECT_EQ(hero->Entity_animatorController(), normal);
  EXPECT_EQ(a->GetRuntimeAnimatorController(), normal->GetAnimatorController());

  // With false the given kind is installed. With true the hero goes back to its normal controller
  // and the second argument may be null.
  hero->ChangeEntityAnimatorController(false, sword);
  EXPECT_EQ(hero->Entity_animatorController(), sword);
  EXPECT_EQ(a->GetRuntimeAnimatorController(), sword->GetAnimatorController());

  hero->ChangeEntityAnimatorController(true, nullptr);
  EXPECT_EQ(a->GetRuntimeAnimatorController(), normal->GetAnimatorController());
  // Back to normal while already normal changes nothing: the animator keeps its state.
  a->SetBool("InWater", true);
  // InWater is the marker here: installing the controller afresh would reset the parameters and
  // lose the value set above.
  hero->ChangeEntityAnimatorController(true, nullptr);
  EXPECT_TRUE(a->GetBool("InWater"));
}

// Walks one whole jump: Jump leads to jump_start, leaving the ground to jump_air, touching it
// again to jump_end, and Speed out of the landing.
TEST_F(CharacterAnimationTest, JumpStatesClearTheJumpAndCutToIdleWhenRunning) {
  Animator* a = MakeAnimator(Kind("CC_NormalHuman")->GetAnimatorController());
  // Switched on first, so the false read below can only come from the jump.
  a->applyRootMotion = true;
  a->SetBool("Jump", true);
  Step(1.0f / 60.0f);
  Step(1.0f / 60.0f);
  EXPECT_TRUE(Playing(*a, "jump_start") || a->IsInTransition(0));
  EXPECT_FALSE(a->applyRootMotion);  // jump_start turns root motion off
  a->SetBool("Grounded", false);
  // The wait is capped at 60 frames, one second. If the state never comes, the loop ends and the
  // assertion after it fails instead of the test hanging.
  for (int i = 0; i < 60 && !Playing(*a, "jump_air"); ++i) Step(1.0f / 60.0f);
  ASSERT_TRUE(Playing(*a, "jump_air"));
  a->SetBool("Grounded", true);
  for (int i = 0; i < 30 && !Playing(*a, "jump_end"); ++i) Step(1.0f / 60.0f);
  ASSERT_TRUE(Playing(*a, "jump_end"));
  EXPECT_FALSE(a->GetBool("Jump"));  // cleared on entering the landing
  // Speed is raised while jump_end still plays, and only one frame follows, so waiting for the
  // clip to finish would fail the next check.
  a->SetFloat("Speed", 5.0f);
  Step(1.0f / 60.0f);
  EXPECT_TRUE(Playing(*a, "Idle") || Playing(*a, "Run"));  // cut short at once, no exit time waited
  EXPECT_TRUE(a->applyRootMotion);                         // back on once the landing is left
}

TEST_F(CharacterAnimationTest, SwimStatesMarkTheInWaterAnimation) {
  Animator* a = MakeAnimator(Kind("CC_NormalHuman")->GetAnimatorController());
  EXPECT_FALSE(a->GetBool("IsPlayingInWaterAnimator"));
  a->SetBool("InWater", true);
  // Up to 30 frames, half a second, are allowed for the change of state. The flag is read only
  // once swim_idle is current, and on the way back only once Idle is.
  for (int i = 0; i < 30 && !Playing(*a, "swim_idle"); ++i) Step(1.0f / 60.0f);
  ASSERT_TRUE(Playing(*a, "swim_idle"));
  EXPECT_TRUE(a->GetBool("IsPlayingInWaterAnimator"));
  a->SetBool("InWater", false);
  for (int i = 0; i < 30 && !Playing(*a, "Idle"); ++i) Step(1.0f / 60.0f);
  ASSERT_TRUE(Playing(*a, "Idle"));
  EXPECT_FALSE(a->GetBool("IsPlayingInWaterAnimator"));
}

// The flag is true at rest, false while roll_kick plays and true again afterwards.
TEST_F(CharacterAnimationTest, RollKickReportsWhenItsAnimationIsDone) {
  Animator* a = MakeAnimator(Kind("CC_Hand")->GetAnimatorController());
  EXPECT_TRUE(a->GetBool("isDoneRollKick"));
  // Enters the state by name, without the parameters that would normally lead to it.
  a->Play("roll_kick");
  Step(1.0f / 60.0f);
  EXPECT_FALSE(a->GetBool("isDoneRollKick"));
  // Allows up to 90 frames, 1.5 s, for the kick to run out and return to Idle.
  for (int i = 0; i < 90 && !Playing(*a, "Idle"); ++i) Step(1.0f / 60.0f);
  EXPECT_TRUE(a->GetBool("isDoneRollKick"));
}

TEST_F(CharacterAnimationTest, AvatarPreviewGoesBackToItsIdleController) {
  // Starts on the mace controller, so the final check passes only if the preview really swaps it.
  Animator* a = MakeAnimator(Kind("CC_OneHandMace")->GetAnimatorController());
  auto* preview = a->GetGameObject().AddComponent<game::BasePlayerTPose>();
  preview->selfAnimator = a;
  preview->idle_controller = Kind("CC_NormalHuman")->GetAnimatorController();
  preview->SetDefaultController();
  // Compares pointers, which relies on a second lookup of the same asset giving the same
  // controller.
  EXPECT_EQ(a->GetRuntimeAnimatorController(), Kind("CC_NormalHuman")->GetAnimatorController());
}

}  // namespace
