/*
 * Lays out a small world in which Press starts one use of a skill as a coroutine on its fighter,
 * and the caller's World::Frame calls then carry it forward. The constructor fills three vectors
 * in one loop, so one index names a fighter, its enemy and its skill. The skills share one
 * definition, held by value, while each has its own runtime object on a weapon parented to its
 * fighter. Mana and the skill binding are written only after a first frame has run.
 */
#pragma once
// What the skill benches share: a fighter that never dies, a skill runtime
// object whose hooks do nothing, and an arena of fighters 10 m apart, each
// holding that skill's hitbox with an enemy half a metre beside it.

#include "EntityBase.h"
#include "Hitbox/HitboxCollider.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <memory>
#include <string>
#include <vector>

namespace benchgame {

class BenchFighter final : public game::EntityBase {
 public:
  bool player = false;  // read when it starts
  bool IsDeathObject() const override { return false; }
  void EntityStart() override { IsPlayer = player; }
};

// Not final, so a bench can derive from it and count hits by overriding SkillCall, which is left
// to the base class here.
class BenchSkillPart : public game::SkillBaseObjectPart {
 public:
  float SkillRange() const override { return 2.0f; }
  void SetUniqueSkillBase() override {}
  void PlayParticle() override {}
  void PlayAnimation(bool) override {}
  void UseSkill() override {}
  void DuringSkill(float) override {}
  void EndingSkill(float) override {}
  void DoMoretimeAnimation(float) override {}
  void EndSkill() override {}
};

// Started (one frame run), every fighter with 100 mana and its skill bound to `definition`.
template <class Skill, class Definition>
struct SkillArena {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  Definition definition;
  std::vector<BenchFighter*> fighters;
  std::vector<BenchFighter*> enemies;
  std::vector<Skill*> skills;

  SkillArena(int count, bool fightersArePlayers) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    world->MakeCurrent();
    world->CreateGameObject("clock")->AddComponent<game::UpdateTimedeltatime>();
    for (int i = 0; i < count; ++i) {
      // Fighter 2 stands at x = 20 with its enemy at 20.5; the nearest others are at 10.5 and 30,
      // far outside a hitbox of radius 1.
      const engine::Vector3 at{static_cast<float>(i) * 10.0f, 0, 0};
      engine::GameObject* go = world->CreateGameObject("fighter" + std::to_string(i));
      go->GetTransform().SetPosition(at);
      auto* fighter = go->AddComponent<BenchFighter>();
      // Must be set before the first frame, because EntityStart copies it into IsPlayer once.
      fighter->player = fightersArePlayers;
      fighter->Entity_Unique_ID = go->GetName();
      engine::GameObject* weapon = world->CreateGameObject("weapon");
      weapon->GetTransform().SetParent(&go->GetTransform(), false);
      auto* skill = weapon->AddComponent<Skill>();
      weapon->AddComponent<game::HitboxCollider>();
      weapon->AddComponent<engine::SphereCollider>()->SetTrigger(true);
      engine::GameObject* enemyObject = world->CreateGameObject("enemy" + std::to_string(i));
      enemyObject->GetTransform().SetPosition(at + engine::Vector3{0.5f, 0, 0});
      auto* enemy = enemyObject->AddComponent<BenchFighter>();
      enemy->Entity_Unique_ID = enemyObject->GetName();
      enemyObject->AddComponent<engine::BoxCollider>();
      fighters.push_back(fighter);
      enemies.push_back(enemy);
      skills.push_back(skill);
    }
    world->Frame(0.02f);
    for (int i = 0; i < count; ++i) {
      fighters[i]->entityCurrentMaxMana = fighters[i]->_currentMana = 100;
      skills[i]->Init(&definition, nullptr, fighters[i], nullptr, nullptr, nullptr);
    }
  }
  // Init got the address of the definition inside this object, so the arena must stay where it was
  // built; these two lines also suppress the implicit moves.
  SkillArena(const SkillArena&) = delete;
  SkillArena& operator=(const SkillArena&) = delete;
  // Members are destroyed in reverse order, so the world, declared first, would outlive the
  // definition. Resetting it here tears the skills down while the definition still exists.
  ~SkillArena() { world.reset(); }

  // Does not test whether the last use is over; a caller that presses again checks isSkillStart
  // and isEndCoroutineUseSkill first.
  void Press(int i) { fighters[i]->StartCoroutine(definition.UseSkill(skills[i], true, false, nullptr)); }
};

}  // namespace benchgame
