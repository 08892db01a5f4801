/*
 * Turns animation names into integer ids once, during static initialization, so that code can pass
 * a ready id instead of hashing a string at each use. Parameters and states share one struct and
 * one type, told apart only by the member prefix. The string literal, not the member name, is what
 * ties an id to the animation content.
 */
#pragma once
// Ids of the animation parameters and states the game's controllers define,
// each the engine's hash of its name. The controllers (content) must use
// exactly these names.

#include "engine/animation/AnimatorHash.h"

namespace game {

// Inline members give the program one definition of each id, however many sources include this
// header. Both kinds are plain int, so the compiler accepts a state id where a parameter id is
// expected; check the prefix at the call. Initializers of other static objects should not count on
// these being set already, since nothing here forces compile-time evaluation.
struct GlobalAnimIDs {
  static inline const int GetParamIDHorizontal = engine::AnimatorHash::StringToHash("H");
  static inline const int GetParamIDVertical = engine::AnimatorHash::StringToHash("V");
  // The literal is longer than the member name suggests: the parameter is "EndSkillAnimation", not
  // "EndSkill". Look up the literal when searching the controllers.
  static inline const int GetParamIDEndSkill = engine::AnimatorHash::StringToHash("EndSkillAnimation");
  static inline const int GetParamIDIsFullEndDelay = engine::AnimatorHash::StringToHash("IsFullEndDelay");
  static inline const int GetParamIDGrounded = engine::AnimatorHash::StringToHash("Grounded");
  static inline const int GetParamIDInWater = engine::AnimatorHash::StringToHash("InWater");
  static inline const int GetParamIDSpeed = engine::AnimatorHash::StringToHash("Speed");
  static inline const int GetParamIDJump = engine::AnimatorHash::StringToHash("Jump");
  static inline const int GetParamIDIsPlayingInWaterAnimator =
      engine::AnimatorHash::StringToHash("IsPlayingInWaterAnimator");
  // This literal and the next two begin with a small "i", while "IsFullEndDelay" and
  // "IsPlayingInWaterAnimator" begin with a capital. Evening out the case here alone would hash a
  // different string from the one in the content.
  static inline const int GetParamIDIsDoneRollKick = engine::AnimatorHash::StringToHash("isDoneRollKick");
  static inline const int GetParamIDIsPressMove = engine::AnimatorHash::StringToHash("isPressingMove");
  static inline const int GetParamIDIsChangeWeaponInWater = engine::AnimatorHash::StringToHash("isChangeWeaponInWater");
  static inline const int GetAnimIDChestOpen = engine::AnimatorHash::StringToHash("chest_open");
  static inline const int GetAnimIDChestClose = engine::AnimatorHash::StringToHash("chest_close");
  // A state name of its own, not a combination of the two ids above; hashes cannot be added or
  // joined to get it.
  static inline const int GetAnimIDChestOpenClose = engine::AnimatorHash::StringToHash("chest_open_close");
  static inline const int GetAnimIDIdle = engine::AnimatorHash::StringToHash("Idle");
  static inline const int GetAnimIDJumpStart = engine::AnimatorHash::StringToHash("jump_start");
  static inline const int GetAnimIDDoubleJump = engine::AnimatorHash::StringToHash("double_jump");
  static inline const int GetAnimIDLeftDash = engine::AnimatorHash::StringToHash("left_dash");
  static inline const int GetAnimIDRightDash = engine::AnimatorHash::StringToHash("right_dash");
  // In the four transition names the final digit gives the side: 1 is left and 2 is right, so
  // "dash2dash1" ends in the left dash and "idle2dash2" in the right one. The 2 in the middle
  // reads as "to".
  static inline const int GetAnimIDDashToLeftDash = engine::AnimatorHash::StringToHash("dash2dash1");
  static inline const int GetAnimIDDashToRightDash = engine::AnimatorHash::StringToHash("dash2dash2");
  static inline const int GetAnimIDIdle2LeftDash = engine::AnimatorHash::StringToHash("idle2dash1");
  static inline const int GetAnimIDIdle2RightDash = engine::AnimatorHash::StringToHash("idle2dash2");
  static inline const int GetAnimIDRollKick = engine::AnimatorHash::StringToHash("roll_kick");
  // The four attacks are separate members with no array behind them, so code that steps through a
  // combo must map its step to a member itself. Adding 1 to the first id does not give the second,
  // because hashes of neighbouring names are unrelated.
  static inline const int GetAnimIDHandCombatAtk1 = engine::AnimatorHash::StringToHash("hand_cb_atk1");
  static inline const int GetAnimIDHandCombatAtk2 = engine::AnimatorHash::StringToHash("hand_cb_atk2");
  static inline const int GetAnimIDHandCombatAtk3 = engine::AnimatorHash::StringToHash("hand_cb_atk3");
  static inline const int GetAnimIDHandCombatAtk4 = engine::AnimatorHash::StringToHash("hand_cb_atk4");
  // Skill states carry the move's own name instead of the weapon prefix the attacks use, so a
  // search for "hand_cb" finds the attacks but not the skills.
  static inline const int GetAnimIDHandCombatSkill1 = engine::AnimatorHash::StringToHash("QuickTackle");
  static inline const int GetAnimIDHandCombatSkill2 = engine::AnimatorHash::StringToHash("GroundSmash");
  static inline const int GetAnimIDSwordCutlassAtk1 = engine::AnimatorHash::StringToHash("sword_cutlass_atk1");
  static inline const int GetAnimIDSwordCutlassAtk2 = engine::AnimatorHash::StringToHash("sword_cutlass_atk2");
  static inline const int GetAnimIDSwordCutlassAtk3 = engine::AnimatorHash::StringToHash("sword_cutlass_atk3");
  static inline const int GetAnimIDSwordCutlassAtk4 = engine::AnimatorHash::StringToHash("sword_cutlass_atk4");
  static inline const int GetAnimIDSwordCutlassSkill1 = engine::AnimatorHash::StringToHash("QuietRush");
  // "AirSlash" here and "AirSlasher" under GetAnimIDSpin3 are different states, as are "Tornado"
  // and "TornadoAssault"; the near match is not a duplicate to merge.
  static inline const int GetAnimIDSwordCutlassSkill2 = engine::AnimatorHash::StringToHash("AirSlash");
  static inline const int GetAnimIDSwordDualKatanaAtk1 = engine::AnimatorHash::StringToHash("sword_dualkatana_atk1");
  static inline const int GetAnimIDSwordDualKatanaAtk2 = engine::AnimatorHash::StringToHash("sword_dualkatana_atk2");
  static inline const int GetAnimIDSwordDualKatanaAtk3 = engine::AnimatorHash::StringToHash("sword_dualkatana_atk3");
  static inline const int GetAnimIDSwordDualKatanaAtk4 = engine::AnimatorHash::StringToHash("sword_dualkatana_atk4");
  static inline const int GetAnimIDSwordDualKatanaSkill1 = engine::AnimatorHash::StringToHash("Whirlwind");
  static inline const int GetAnimIDSwordDualKatanaSkill2 = engine::AnimatorHash::StringToHash("Tornado");
  static inline const int GetAnimIDCutlass2HandCB = engine::AnimatorHash::StringToHash("Cutlass2HandCombat");
  static inline const int GetAnimIDCutlass2Idle = engine::AnimatorHash::StringToHash("Cutlass2Idle");
  static inline const int GetAnimIDHandCB2Cutlass = engine::AnimatorHash::StringToHash("HandCombat2Cutlass");
  // Spelling varies within this group: "HandCB" in this literal and the next, "HandCombat" in the
  // others. Each must stay as the controller has it.
  static inline const int GetAnimIDHandCB2Normal = engine::AnimatorHash::StringToHash("HandCB2Normal");
  static inline const int GetAnimIDNormal2HandCB = engine::AnimatorHash::StringToHash("Normal2HandCB");
  static inline const int GetAnimIDDual2Idle = engine::AnimatorHash::StringToHash("Dual2Idle");
  static inline const int GetAnimIDDual2HandCB = engine::AnimatorHash::StringToHash("DualSword2HandCombat");
  static inline const int GetAnimIDHandCB2Dual = engine::AnimatorHash::StringToHash("HandCombat2DualSword");
  // The member says Idle but the state is "Relax2DualSword", whereas the opposite direction,
  // GetAnimIDDual2Idle, does use "Idle" in its literal.
  static inline const int GetAnimIDIdle2DualSword = engine::AnimatorHash::StringToHash("Relax2DualSword");
  static inline const int GetAnimIRocket1 = engine::AnimatorHash::StringToHash("MissileFist");
  static inline const int GetAnimIRocket2 = engine::AnimatorHash::StringToHash("AirStrike");
  static inline const int GetAnimIRocket3_1 = engine::AnimatorHash::StringToHash("RocketCrash");
  // The literals are numbered two behind the members: 3_2 is "RocketCrash 0", 3_3 is "RocketCrash
  // 1" and 3_4 is "RocketCrash 2", while 3_1 has no number. The space before the digit is part of
  // the name.
  static inline const int GetAnimIRocket3_2 = engine::AnimatorHash::StringToHash("RocketCrash 0");
  static inline const int GetAnimIRocket3_3 = engine::AnimatorHash::StringToHash("RocketCrash 1");
  static inline const int GetAnimIRocket3_4 = engine::AnimatorHash::StringToHash("RocketCrash 2");
  static inline const int GetAnimIDSpin1 = engine::AnimatorHash::StringToHash("RazorWind");
  static inline const int GetAnimIDSpin2 = engine::AnimatorHash::StringToHash("TornadoAssault");
  static inline const int GetAnimIDSpin3 = engine::AnimatorHash::StringToHash("AirSlasher");
  // The spelling "Slamp" is part of the hashed name, so changing it means renaming the controller
  // state in the same step.
  static inline const int GetAnimIDKingGorilla1 = engine::AnimatorHash::StringToHash("Slamp");
  static inline const int GetAnimIDGotLeftHit = engine::AnimatorHash::StringToHash("L_Hit");
  static inline const int GetAnimIDGotRightHit = engine::AnimatorHash::StringToHash("R_Hit");
  static inline const int GetAnimIDDie = engine::AnimatorHash::StringToHash("Die");
};

}  // namespace game
