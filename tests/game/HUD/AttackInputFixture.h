/*
 * Builds the world that the attack, targeting and auto-walk tests share, with helpers to fill it.
 * SetUp makes the canvas, finger driver, view and player; a test then adds enemies, sticks and
 * buttons with the Make methods, which link them by hand to the one player and lock. Press, MoveTo
 * and Release each inject one finger event and step once, so its effects can be checked on return.
 * SetUp has to run first, since the helpers use what it creates.
 */
#pragma once
// A landscape HUD over a player and enemies: a screen-space canvas with the
// attack button, skill buttons and the movement stick, pressed through the
// engine's pointer path (injected fingers), a view camera at the player
// looking along +z, and a target lock that counts its re-aims.

#include "game/Skills/SkillTestFixture.h"

#include "Camera/SelectAndLockTarget.h"
#include "HUD/DynamicSkill.h"
#include "HUD/PlayerAttackJoystick.h"
#include "HUD/VariableJoystick.h"
#include "Human/BasicBehaviour.h"
#include "Human/Player/NearPlayerAttack.h"
#include "Human/Player/PlayerCharacter.h"
#include "Human/UseSkillBehaviour.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <cmath>
#include <memory>
#include <string>

namespace attacktest {

using engine::Vector2;
using engine::Vector3;

// The override replaces the base rotation with a count, so a re-aim turns nothing in the test. The
// target fields that tests set and read, such as targeted_entity, are still the base class's own.
class CountingLock final : public game::SelectAndLockTarget {
 public:
  int syncs = 0;
  void Slow_SyncCombatgroupRotation() override { ++syncs; }
};

// A stick's parts as the HUD lays them out: pad, knob and range circle.
struct StickParts {
  engine::RectTransform* root = nullptr;
  engine::RectTransform* pad = nullptr;
  engine::RectTransform* knob = nullptr;
  engine::RectTransform* range = nullptr;
};

class AttackInputFixture : public skilltest::SkillFixture {
 protected:
  // MakeEnemy puts enemies on this layer and MakeTargeting builds its mask from it; if the two
  // differed, the search would pass over them.
  static constexpr int kEnemyLayer = 9;
  static constexpr float kScreenW = 1920, kScreenH = 1080;

  void SetUp() override {
    SkillFixture::SetUp();
    engine::UISystem::Current()->SetScreenSize({kScreenW, kScreenH});
    canvasRect = engine::RectTransform::Create("HUD");
    canvas = canvasRect->GetGameObject().AddComponent<engine::Canvas>();
    canvasRect->GetGameObject().AddComponent<engine::GraphicRaycaster>();
    engine::UISystem::Current()->RefreshCanvases();
    input = std::make_unique<engine::InputDriver>(*world);

    camera = Make("view");
    // A global, so each test's SetUp has to point it at its own camera. The camera keeps its
    // default pose here, which makes +z zero degrees for At.
    game::GlobalVariables::mainCameraTransform = &camera->GetTransform();

    engine::GameObject* go = Make("player");
    player = go->AddComponent<game::PlayerCharacter>();
    player->Entity_Unique_ID = "player";
    lock = go->AddComponent<CountingLock>();
    player->virtual_cameras = lock;
    manager = go->AddComponent<game::BasicBehaviour>();
    player->basicBehavior = manager;
    skills = go->AddComponent<game::UseSkillBehaviour>();
    player->useSkillBehaviour = skills;
    Make("player-arrow", go)->AddComponent<game::SkillArrowDirection>();
    // Runs the components' first frame before the stats below are written, so nothing set up in
    // that frame can overwrite them.
    Step();
    player->IsPlayer = true;
    player->entityCurrentMaxMana = 100;
    player->_currentMana = 100;
    player->_currentHP = player->entityCurrentMaxHP = 100;
  }

  void TearDown() override {
    // The driver was built on the world, so it goes before the base fixture tears down.
    input.reset();
    SkillFixture::TearDown();
  }

  // Bearings run clockwise from +z seen from above: At(0, 5) is (0, 0, 5), At(90, 9) is (9, 0, 0)
  // up to rounding, and a negative angle lies to the left.
  static Vector3 At(float degrees, float distance) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(distance * std::sin(r)), 0.0f, static_cast<float>(distance * std::cos(r))};
  }

  skilltest::Fighter* MakeEnemy(const std::string& name, const Vector3& where, bool dead = false) {
    engine::GameObject* go = Make(name);
    go->SetLayer(kEnemyLayer);
    go->GetTransform().SetPosition(where);
    // The radius counts in physics searches: an enemy centred at 19 begins at 18.5, still outside
    // a reach of 18, while one at 18.4 would be touched.
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* enemy = go->AddComponent<skilltest::Fighter>();
    enemy->Entity_Unique_ID = name;
    enemy->IsDeath = dead;
    return enemy;
  }

  game::NearPlayerAttack* MakeTargeting(float nearRange = 15.0f) {
    auto* near = Make("targeting")->AddComponent<game::NearPlayerAttack>();
    near->player = player;
    near->near_range = nearRange;
    near->EnemyLayerMask = engine::LayerMask::FromLayer(kEnemyLayer);
    near->selectAndLockTarget = lock;
    return near;
  }

  // The player's runtime object for `d` under a weapon object.
  skilltest::JournalSkill* MakePlayerSkill(skilltest::JournalDef& d, const std::string& tag) {
    engine::GameObject* weaponObject = Make(tag + "-weapon", &player->GetGameObject());
    auto* skill = Make(tag, weaponObject)->AddComponent<skilltest::JournalSkill>();
    skill->tag = tag;
    skill->journal = &journal;
    auto* text = Make(tag + "-cd-text")->AddComponent<engine::Text>();
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros don't compile in a function that
    // returns a value; a failed Init is reported and the skill still returned.
    EXPECT_EQ(skill->Init(&d, nullptr, player, nullptr, text, Make(tag + "-cd-cover")), skill);
    return skill;
  }

  engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                              Vector2 size, bool hit = true) {
    engine::RectTransform* r = engine::RectTransform::Create(name, parent ? parent : canvasRect);
    // Both anchors at one point make the size delta the full size, whatever the parent measures.
    // With hit false there is no Image, so the raycaster finds nothing to hit on this rect.
    r->SetAnchors(anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    if (hit) r->GetGameObject().AddComponent<engine::Image>();
    return r;
  }

  // A stick's object at `anchor`: its own rect takes the touches, the pad
  // (200 px) and knob (80 px) sit on it, a button's range circle is 300 px.
  template <class T>
  T* MakeStick(const std::string& name, Vector2 anchor, Vector2 position, bool moving, StickParts* parts = nullptr) {
    StickParts p;
    p.root = Rect(name, nullptr, anchor, position, {220, 220});
    p.pad = Rect(name + "-pad", p.root, {0.5f, 0.5f}, {0, 0}, {200, 200}, false);
    p.knob = Rect(name + "-knob", p.pad, {0.5f, 0.5f}, {0, 0}, {80, 80}, false);
    // The knob lies above the root, so its image is kept out of raycasts and a touch there reaches
    // the root.
    p.knob->GetGameObject().AddComponent<engine::Image>()->SetRaycastTarget(false);
    if (!moving) p.range = Rect(name + "-range", p.root, {0.5f, 0.5f}, {0, 0}, {300, 300}, false);
    T* stick = p.root->GetGameObject().template AddComponent<T>();
    stick->isMovingJoystick = moving;
    stick->background = p.pad;
    stick->handle = p.knob;
    stick->range = p.range;
    stick->entityControlJoystick = player;
    if (parts) *parts = p;
    return stick;
  }

  // A HUD skill slot bound to `skill`, driven by `stick`.
  game::DynamicSkill* Bind(game::Joystick& stick, skilltest::JournalDef& d, skilltest::JournalSkill& skill,
                           bool normalAttack) {
    game::DynamicSkill* slot = MakeButton(d, skill, normalAttack);
    slot->childHud_joystick = &stick;
    slot->entityUsingSkill = player;
    // The links run both ways: the slot knows its stick, and the stick knows the slot whose skill
    // it drives.
    stick.skillDynamic = slot;
    skill.skillJoystick = &stick;
    return slot;
  }

  // The attack button at the bottom right, with its targeting beside it.
  void MakeAttackButton(skilltest::JournalDef& d, skilltest::JournalSkill& skill) {
    // Anchored to the bottom right corner, so the offset goes left and up: 1920 - 200 = 1720 and
    // 200 where a canvas unit is one pixel.
    attack = MakeStick<game::PlayerAttackJoystick>("attack", {1, 0}, {-200, 200}, false, &attackParts);
    targeting = MakeTargeting();
    targeting->joystick = attack;
    attack->nearPlayerAttack = targeting;
    Bind(*attack, d, skill, true);
    Step();
  }

  Vector2 ScreenOf(const engine::RectTransform& r) const { return engine::RectTransformUtility::PivotToScreenPoint(r); }

  void Press(Vector2 at, int finger = 0) {
    input->PressFinger(finger, at);
    Step();
  }
  void MoveTo(Vector2 at, int finger = 0) {
    input->MoveFinger(finger, at);
    Step();
  }
  void Release(int finger = 0) {
    input->ReleaseFinger(finger);
    Step();
  }
  void Tap(Vector2 at, int finger = 0) {
    Press(at, finger);
    Release(finger);
  }

  // The raw pointers refer to objects that live in the test's world and end with it; the driver is
  // the one the fixture owns.
  engine::RectTransform* canvasRect = nullptr;
  engine::Canvas* canvas = nullptr;
  std::unique_ptr<engine::InputDriver> input;
  engine::GameObject* camera = nullptr;
  game::PlayerCharacter* player = nullptr;
  CountingLock* lock = nullptr;
  game::BasicBehaviour* manager = nullptr;
  game::UseSkillBehaviour* skills = nullptr;
  game::PlayerAttackJoystick* attack = nullptr;
  StickParts attackParts;
  game::NearPlayerAttack* targeting = nullptr;
};

}  // namespace attacktest
