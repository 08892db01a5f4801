/*
 * Lets a test build a fighter, give it a skill and watch one use frame by frame. The usual order
 * is MakeFighter, MakeDefinition, MakeSkill and, for HUD presses, MakeButton; Press or Use then
 * only launches the use routine, and the test steps the world to move it on. The user's
 * RulesBehaviour grants or refuses the start, while JournalSkill's hooks count their calls and
 * write tagged lines to the fixture's shared journal. Definitions belong to the fixture and last
 * until TearDown, so skills must not be stepped after that.
 */
#pragma once
// A world with fighters, a test skill pair whose hooks write a journal, a
// skill behaviour that follows the attack-input rules closely enough to
// exercise the runtime, and HUD buttons.

#include "support/WorldFixture.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "Hitbox/BoxSkill.h"
#include "Hitbox/CapsuleSkill.h"
#include "Hitbox/HitboxCollider.h"
#include "Hitbox/SphereSkill.h"
#include "Human/ManaBar.h"
#include "Human/UseSkillBehaviour.h"
#include "Skills/SkillArrowDirection.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_GameManagers/CreativeBuild.h"
#include "_Global/GlobalVariables.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace skilltest {

// IsPlayer is copied from startAsPlayer when the entity starts, so the flag has to be set before
// the first step. Changing it later leaves IsPlayer as it was.
class Fighter final : public game::EntityBase {
 public:
  bool startAsPlayer = false;
  bool IsDeathObject() const override { return false; }
  void EntityStart() override { IsPlayer = startAsPlayer; }
};

// The attack-input rules the runtime relies on: a stunned user cannot, a
// playing skill that allows moving is interrupted, otherwise a skill that has
// not fully ended or an override refuses.
class RulesBehaviour final : public game::UseSkillBehaviour {
 public:
  // Acts as a lock: a start or a grant with can false sets it, and only EndSkill with can false
  // clears it. Calls with can true leave it untouched.
  bool overriding = false;
  int ends = 0, starts = 0;
  // A grant is not a pure question. It may cancel the last skill and may take the lock, so asking
  // twice can give two different answers.
  bool CanUseSkill(game::EntityBase& entity, bool isSkillFullEnd, game::SkillBaseObjectPart* last,
                   game::SkillBaseObjectPart& self) override {
    if (entity.IsStunt) return false;
    // The self test keeps a moving skill from interrupting its own use; pressed again, it falls
    // through to the lock and full-end checks. Interrupting another skill skips both checks, so it
    // works even when isSkillFullEnd is false.
    if (last && last != &self && last->IsCanUseWhenMoving()) {
      last->CancelAnimation();
      last->AfterCancelAnimation();
    } else if (overriding || !isSkillFullEnd) {
      return false;
    }
    // The lock is taken at the grant, before UseSkill is called. A second request made in between
    // is therefore already refused when this skill does not allow moving.
    OverrideBehaviorOrNot(self.IsCanUseWhenMoving());
    return true;
  }
  void UseSkill(bool can) override {
    ++starts;
    OverrideBehaviorOrNot(can);
  }
  void OverrideBehaviorOrNot(bool can) override {
    if (!can) overriding = true;
  }
  void EndSkill(bool can) override {
    // Counted for either value of can, so ends gives the number of calls and not the number of
    // unlocks.
    ++ends;
    if (!can) overriding = false;
  }
};

class JournalDef final : public game::SkillBase {
 public:
  engine::Vector3 Center{0, 0, 0}, Size{1, 1, 1};
  float Radius = 1.0f, Height = 2.0f;
  game::ColliderProperties::CapsuleAxis Direction = game::ColliderProperties::CapsuleAxis::Y_Axis;
  std::vector<engine::Ref<game::SkillTypeBase_SO>> modules;

  // Built on the first call and kept, so hitboxType and the shape fields must be set before anyone
  // asks. A type that matches none of the three gives null and is tried again on the next call.
  // The definition keeps ownership of the result.
  const game::ColliderProperties* GetColliderProperties() override {
    using game::HitboxType;
    if (!shape) {
      if (hitboxType == HitboxType::Box) shape = std::make_unique<game::BoxSkill>(Center, Size);
      if (hitboxType == HitboxType::Sphere) shape = std::make_unique<game::SphereSkill>(Center, Radius);
      if (hitboxType == HitboxType::Capsule)
        shape = std::make_unique<game::CapsuleSkill>(Center, Radius, Height, Direction);
    }
    return shape.get();
  }
  std::vector<engine::Ref<game::SkillTypeBase_SO>> GetSkillTypes() const override { return modules; }

 private:
  std::unique_ptr<game::ColliderProperties> shape;
};

class JournalSkill final : public game::SkillBaseObjectPart {
 public:
  std::string tag = "skill";
  enginetest::Journal* journal = nullptr;
  // Nothing here resets these counters between uses, so a test that starts the same skill twice
  // must expect running totals.
  int during = 0, ending = 0, bonus = 0, fullEnds = 0, starts = 0, hits = 0, leaves = 0, customFrames = 0;
  bool lastCrossfade = false;
  // A copy of the cut flag as it stood when the animation was picked. The flag itself can be
  // cleared by the time the test looks after the frame.
  bool cutWhenAnimationChosen = false;
  engine::Vector3 lastHitPos{0, 0, 0};
  int lastOrder = -2;
  // A step this skill schedules for later in its start (0: none).
  float delayedStepAfter = 0.0f;
  int delayedStepsRun = 0;
  // Ends the custom phase after this many frames (-1: the test ends it).
  int customFramesToRun = -1;

  void Write(const std::string& what) {
    if (journal) journal->Add(tag + ":" + what);
  }
  float SkillRange() const override { return 3.0f; }
  void SetUniqueSkillBase() override { Write("unique"); }
  void InitSubParticle(int order) override { Write("subparticle:" + std::to_string(order)); }
  void PlayParticle() override {}
  void PlayAnimation(bool isCrossfade) override {
    lastCrossfade = isCrossfade;
    cutWhenAnimationChosen = IsJustCancelDelayAnimation;
    Write(isCrossfade ? "anim-crossfade" : "anim");
  }
  void UseSkill() override {
    ++starts;
    Write("use");
    if (delayedStepAfter > 0.0f) {
      // Scheduled through CallAfterInUse and not by a plain timer, which ties the step to the
      // current use. The count shows whether a step survived a cancel.
      CallAfterInUse(delayedStepAfter, [this] { ++delayedStepsRun; });
    }
  }
  void DuringSkill(float) override { ++during; }
  void EndingSkill(float) override { ++ending; }
  void DoMoretimeAnimation(float) override { ++bonus; }
  void EndSkill() override { Write("end"); }
  void FullEndSkill() override {
    // Counted before the base class decides, so attempts that do not take effect yet, as during a
    // custom phase, are included.
    ++fullEnds;
    SkillBaseObjectPart::FullEndSkill();
  }
  void DuringCustomTime(float) override {
    ++customFrames;
    // The comparison uses the running total of customFrames. With a limit of 30 the phase ends on
    // the 30th call, and a later use would end its phase on its first frame unless the counter is
    // reset.
    if (customFramesToRun >= 0 && customFrames >= customFramesToRun) EndCustomTime();
  }
  int groundTouches = 0, playerTouches = 0;
  engine::Vector3 lastContact{9, 9, 9};
  void GroundColliderCall(const engine::Vector3&, const engine::Vector3& contact) override {
    ++groundTouches;
    lastContact = contact;
  }
  void PlayerColliderCall(const engine::Vector3&) override { ++playerTouches; }
  bool SkillCall(game::EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override {
    // The base class rules first. A refused call returns before anything is recorded, so the
    // counters and the last position and order describe accepted calls only, leaves as well as
    // hits.
    if (!SkillBaseObjectPart::SkillCall(target, hit_pos, isEnterCollision, sub_skill_order)) return false;
    (isEnterCollision ? hits : leaves) += 1;
    lastHitPos = hit_pos;
    lastOrder = sub_skill_order;
    return true;
  }
};

class SkillFixture : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Make("clock")->AddComponent<game::UpdateTimedeltatime>();
  }
  void TearDown() override {
    // The instance is static and outlives the world, so flags set through Debug would otherwise
    // leak into the next test as a dangling pointer.
    if (game::CreativeBuild::instance) game::CreativeBuild::instance = nullptr;
    // Pointers handed out by MakeDefinition end here. A second SetUp without TearDown keeps the
    // older definitions alive.
    definitions.clear();
    WorldFixture::TearDown();
  }

  Fighter* MakeFighter(const std::string& id, bool player, int mana = 100) {
    engine::GameObject* go = Make(id);
    auto* fighter = go->AddComponent<Fighter>();
    fighter->startAsPlayer = player;
    fighter->Entity_Unique_ID = id;
    fighter->Entity_Name = id;
    fighter->useSkillBehaviour = go->AddComponent<RulesBehaviour>();
    if (player) {
      // The aim arrow sits on the player's first child.
      Make(id + "-arrow", go)->AddComponent<game::SkillArrowDirection>();
    }
    // Runs the entity's start, so the player flag, the behaviour and the arrow child must be in
    // place by now. Mana is written afterwards so that these values stand whatever the start did.
    Step();
    fighter->entityCurrentMaxMana = mana;
    fighter->_currentMana = mana;
    return fighter;
  }
  // The cast is unchecked and holds only for fighters from MakeFighter, whose behaviour is a
  // RulesBehaviour.
  static RulesBehaviour& Rules(Fighter& f) { return static_cast<RulesBehaviour&>(*f.useSkillBehaviour); }

  // The three times count from the start of the use and should not decrease: with the defaults the
  // active part ends at 0.4 s, the full end comes at 0.6 s and the user is released at 0.8 s. The
  // pointer stays valid while the vector grows, because only the owning pointers move.
  JournalDef* MakeDefinition(const std::string& name, float end = 0.4f, float fullEnd = 0.6f,
                             float delayFullEnd = 0.8f) {
    definitions.push_back(std::make_unique<JournalDef>());
    JournalDef* d = definitions.back().get();
    d->SetName(name);
    d->animation_end_time = end;
    d->animation_fullEnd_time = fullEnd;
    d->animation_delayFullEnd_time = delayFullEnd;
    return d;
  }

  // The user's runtime object for `d`, on a weapon object under the user;
  // with `shape`, it carries a hitbox and a trigger of that shape.
  JournalSkill* MakeSkill(Fighter& user, JournalDef& d, const std::string& tag, bool shape = false) {
    // The weapon sits between user and skill, so a test can switch off the weapon while the user
    // stays active.
    engine::GameObject* weaponObject = Make(tag + "-weapon", &user.GetGameObject());
    engine::GameObject* go = Make(tag, weaponObject);
    auto* skill = go->AddComponent<JournalSkill>();
    skill->tag = tag;
    skill->journal = &journal;
    if (shape) {
      go->AddComponent<game::HitboxCollider>();
      engine::Collider* trigger = nullptr;
      // The trigger follows the definition's hitboxType at this moment, so set it before calling
      // with shape.
      if (d.hitboxType == game::HitboxType::Box) trigger = go->AddComponent<engine::BoxCollider>();
      if (d.hitboxType == game::HitboxType::Sphere) trigger = go->AddComponent<engine::SphereCollider>();
      if (d.hitboxType == game::HitboxType::Capsule) trigger = go->AddComponent<engine::CapsuleCollider>();
      if (trigger) trigger->SetTrigger(true);
    }
    engine::Text* text = nullptr;
    engine::GameObject* cover = nullptr;
    // Only players get a cooldown text and cover; for others Init receives null for both.
    if (user.startAsPlayer) {
      text = Make(tag + "-cd-text")->AddComponent<engine::Text>();
      cover = Make(tag + "-cd-cover");
    }
    EXPECT_EQ(skill->Init(&d, nullptr, &user, nullptr, text, cover), skill);
    return skill;
  }

  game::DynamicSkill* MakeButton(JournalDef& d, JournalSkill& skill, bool normalAttack = false) {
    auto* button = Make(skill.tag + "-button")->AddComponent<game::DynamicSkill>();
    button->skill_base = &d;
    button->skill_SKOP = &skill;
    button->IsNormalAttack = normalAttack;
    return button;
  }

  // A press as the HUD makes it: the use routine runs on the button.
  void Press(game::DynamicSkill& button) {
    // The button hosts the coroutine, so switching the button off also stops a start that is still
    // waiting.
    button.StartCoroutine(button.skill_base->UseSkill(button.skill_SKOP, true, false, &button));
  }
  // A start without a button (AI users, casting skills).
  void Use(game::SkillBaseObjectPart& skill, engine::Component& host) {
    host.StartCoroutine(skill.shared_skill_base->UseSkill(&skill, true, false, nullptr));
  }
  // Frames until `done` holds (at most `limit`); the frames it took.
  template <class F>
  int StepUntil(F done, int limit = 1000, float dt = 0.02f) {
    // Steps before it tests, so a condition that already holds still costs one frame and returns
    // 1. A timeout gives -1, which callers that ignore the result will not notice.
    for (int i = 1; i <= limit; ++i) {
      Step(dt);
      if (done()) return i;
    }
    return -1;
  }

  game::CreativeBuild* Debug() {
    auto* flags = Make("debug")->AddComponent<game::CreativeBuild>();
    game::CreativeBuild::instance = flags;
    return flags;
  }

  enginetest::Journal journal;
  std::vector<std::unique_ptr<JournalDef>> definitions;
};

}  // namespace skilltest
