#pragma once
// Fighters for the effect modules: a target that writes down every HP change
// it is asked for, a weapon that writes down its mastery experience, and a
// runtime skill kept in a long use so damage over time has a live skill.

#include "SkillTestFixture.h"

#include "Vorlag/Events/GameEventBaseOf.h"
#include "Weapons/WeaponObjectPart.h"

#include <memory>
#include <vector>

namespace skilltest {

struct HpCall {
  int hp;
  game::DamageSide side;
  bool knockback;
  float force;
};

class Target final : public game::EntityBase {
 public:
  bool startAsPlayer = false;
  std::vector<HpCall> calls;
  bool IsDeathObject() const override { return false; }
  void EntityStart() override { IsPlayer = startAsPlayer; }
  bool ChangeCurrentHP(game::EntityBase* source, int hp, bool knockback, game::DamageSide side,
                       const engine::Vector3& direction, float force) override {
    calls.push_back({hp, side, knockback, force});
    return EntityBase::ChangeCurrentHP(source, hp, knockback, side, direction, force);
  }
  std::vector<int> Hits() const {
    std::vector<int> out;
    for (const HpCall& c : calls) out.push_back(c.hp);
    return out;
  }
};

class ExpWeapon final : public game::WeaponObjectPart {
 public:
  std::vector<int> gains;
  void AddExpMasteryWeapon(int exp) override { gains.push_back(exp); }
};

class EffectFixture : public SkillFixture {
 protected:
  Target* MakeTarget(const std::string& id, bool player, int hp = 1000) {
    engine::GameObject* go = Make(id);
    auto* t = go->AddComponent<Target>();
    t->startAsPlayer = player;
    t->Entity_Unique_ID = id;
    t->Entity_Name = id;
    t->isAntiKnockback = true;  // HP tests do not want the target to slide
    Step();
    t->entityCurrentMaxHP = hp;
    t->_currentHP = hp;
    return t;
  }

  // A skill of `user` in a use that lasts `seconds` (its full end then).
  JournalSkill* LiveSkill(Fighter& user, float seconds = 10.0f) {
    JournalDef* d = MakeDefinition("live", seconds * 0.5f, seconds, seconds + 0.2f);
    JournalSkill* skill = MakeSkill(user, *d, "live-" + user.Entity_Unique_ID);
    Use(*skill, user);
    Step();
    EXPECT_TRUE(skill->isSkillStart);
    EXPECT_FALSE(skill->GetIsSkillDone());
    return skill;
  }
};

}  // namespace skilltest
