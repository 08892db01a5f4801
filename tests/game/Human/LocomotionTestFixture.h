/*
 * Builds a small world in which a test drives one character with a stick and reads the result back
 * from its components. SetUp parses the animator controller, MakeGround and MakeCharacter fill the
 * world, and then Push sets the input while Frames or Step lets time pass. The ground has to exist
 * before a settling character is made, because MakeCharacter already runs frames. The helpers that
 * touch the character go through pointers set by MakeCharacter, so they may be called only after
 * it.
 */
#pragma once
// A character on flat ground for locomotion tests: capsule controller,
// animator with the locomotion parameters and states, behaviour manager, move
// behaviour, a stick the test pushes, and a sound player that counts.

#include "support/WorldFixture.h"

#include "Camera/SelectAndLockTarget.h"
#include "HUD/JoystickBase.h"
#include "Human/BasicBehaviour.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/SBOP_PracticeSkill.h"
#include "Skills/SO_PracticeSkill.h"
#include "Sound/PlayerLandTypeDetector.h"
#include "Sound/PlayerSoundPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"

#include <map>
#include <memory>
#include <string>

namespace locotest {

// Overrides the play calls with a tally per string key, so a test can check which sound was asked
// for and how often. The four footstep keys share the prefix "step_", which the footstep test uses
// to add them up; a new footstep sound needs the same prefix to be counted there.
class CountingSounds final : public game::PlayerSoundPlayer {
 public:
  std::map<std::string, int> played;
  void PlayRandJump(const engine::Vector3&) override { ++played["jump"]; }
  void PlayRandDoubleJump(const engine::Vector3&) override { ++played["double_jump"]; }
  void PlayRandLandDirt(const engine::Vector3&) override { ++played["land_dirt"]; }
  void PlayRandLandGrass(const engine::Vector3&) override { ++played["land_grass"]; }
  void PlayRandFootstepLandDirt(const engine::Vector3&) override { ++played["step_dirt"]; }
  void PlayRandFootstepLandGrass(const engine::Vector3&) override { ++played["step_grass"]; }
  void PlayRandFootstepLandWood(const engine::Vector3&) override { ++played["step_wood"]; }
  void PlayRandFootstepWater(const engine::Vector3&) override { ++played["step_water"]; }
  void PlayRandJumpInWater(const engine::Vector3&) override { ++played["water_in"]; }
  void PlayRandJumpOutWater(const engine::Vector3&) override { ++played["water_out"]; }
  // Looks up with find, as operator[] would insert an entry and cannot be used in a const method.
  // A sound that was never played gives 0, and so does a misspelled name.
  int Count(const std::string& name) const {
    auto it = played.find(name);
    return it == played.end() ? 0 : it->second;
  }
};

// The parameter and state names are matched as strings by the tests and the game code, so renaming
// one here breaks them. The layer lists no transitions: setting a parameter such as Jump does not
// by itself change the state.
inline const char* kLocomotionController = R"({"name": "Loco",
 "parameters": [{"name": "H", "type": "float"}, {"name": "V", "type": "float"}, {"name": "Speed", "type": "float"},
  {"name": "Grounded", "type": "bool", "default": true}, {"name": "Jump", "type": "bool"},
  {"name": "InWater", "type": "bool"}, {"name": "isPressingMove", "type": "bool"},
  {"name": "IsPlayingInWaterAnimator", "type": "bool"}, {"name": "isDoneRollKick", "type": "bool"}],
 "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
  {"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1, "loop": true},
  {"name": "jump_start", "length": 0.3}, {"name": "double_jump", "length": 0.4},
  {"name": "Die", "length": 1}]}]})";

class LocomotionFixture : public enginetest::WorldFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kGroundLayer = 13;

  void SetUp() override {
    WorldFixture::SetUp();
    auto loaded = engine::AnimatorController::LoadFromJson(kLocomotionController, "loco.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    controllerAsset = std::move(*loaded);
  }
  // The frame rate test also calls this in mid-test, followed by SetUp, to get a fresh world for
  // its second run. The component pointers keep their old values until MakeCharacter assigns them
  // again.
  void TearDown() override {
    controllerAsset.reset();
    WorldFixture::TearDown();
  }

  // A flat box whose top is at y = top, centred on x.
  engine::GameObject* MakeGround(float top, float x = 0.0f, float width = 200.0f) {
    engine::GameObject* go = Make("ground");
    go->SetLayer(kGroundLayer);
    // The box is 2 high, so its centre lies 1 below the top: top 0 gives a box from -2 to 0. In x
    // it reaches half the width each way, so width 4 around 0 ends at -2 and 2.
    go->GetTransform().SetPosition({x, top - 1.0f, 0.0f});
    go->AddComponent<engine::BoxCollider>()->SetSize({width, 2.0f, 200.0f});
    return go;
  }

  // The character standing at `at`; started and settled on the ground.
  void MakeCharacter(const engine::Vector3& at, bool settle = true) {
    engine::GameObject* go = Make("hero");
    // Inactive while the components are added and linked, so that they start together with their
    // references already set.
    go->SetActive(false);
    go->SetLayer(6);
    go->GetTransform().SetPosition(at);
    controller = go->AddComponent<engine::CharacterController>();
    // Half of the 1.8 height, which puts the capsule's bottom at the object's own position:
    // Position().y is the height of the feet.
    controller->SetCenter({0.0f, 0.9f, 0.0f});
    controller->SetRadius(0.4f);
    controller->SetHeight(1.8f);
    animator = go->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controllerAsset.get());
    player = go->AddComponent<game::PlayerCharacter>();
    player->Entity_Unique_ID = "player";
    player->characterController = controller;
    player->animator = animator;
    sounds = go->AddComponent<CountingSounds>();
    player->player_sound_player = sounds;
    landType = go->AddComponent<game::PlayerLandTypeDetector>();
    lock = go->AddComponent<game::SelectAndLockTarget>();
    player->virtual_cameras = lock;
    stick = go->AddComponent<game::JoystickBase>();
    manager = go->AddComponent<game::BasicBehaviour>();
    manager->source_entity = player;
    manager->moveJoystick = stick;
    move = go->AddComponent<game::MoveBehaviour>();
    move->source_entity = player;
    move->IsPlayer = true;
    dust = MakeParticle("dust");
    // MakeParticle's 0.1 s would be over long before the landing tests look, up to 3 s after the
    // jump.
    dust->duration = dust->startLifetime = 10.0f;  // still playing when a test looks
    move->dust_particle = dust;
    player->basicBehavior = manager;
    player->moveBehaviour = move;
    go->SetActive(true);
    // This step runs even without settling, so a character made in the air has already had one
    // frame when the test begins.
    Step(kDt);
    if (settle) Frames(30);
  }

  // A one-shot effect that plays only when told to.
  engine::ParticleSystem* MakeParticle(const std::string& name) {
    engine::GameObject* go = Make(name);
    // Activated only after playOnAwake is off; otherwise the effect could start by itself and
    // IsPlaying would prove nothing.
    go->SetActive(false);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.1f;
    p->startLifetime = 0.05f;
    go->SetActive(true);
    return p;
  }

  // The player's playing skill over `definition`, whose phases end at these
  // times: started, and in its recovery already when `fullyEnded`.
  game::SBOP_PracticeSkill* MakePlayingSkill(game::SO_PracticeSkill& definition, float end, float fullEnd,
                                             float delayFullEnd, bool fullyEnded) {
    definition.animation_end_time = end;
    definition.animation_fullEnd_time = fullEnd;
    definition.animation_delayFullEnd_time = delayFullEnd;
    auto* skill = Make("skill")->AddComponent<game::SBOP_PracticeSkill>();
    // The skill keeps a pointer to the caller's definition, which must outlive its use; a test can
    // change a flag there later and the running skill sees it.
    skill->shared_skill_base = &definition;
    skill->isSkillStart = true;
    skill->isSkillFullEnd = fullyEnded;
    player->Entity_SBOP_Playing = skill;
    return skill;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  // The stick holds this value until the next Push; Push(0, 0) releases it.
  void Push(float h, float v) { stick->input = {h, v}; }
  engine::Vector3 Position() const { return player->GetTransform().GetPosition(); }
  // In degrees from 0 to 360, with 0 facing +z and 90 facing +x, so west reads 270 and not -90.
  float Yaw() const { return player->GetTransform().GetLocalEulerAngles().y; }
  void SetYaw(float yaw) { player->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f}); }

  // Owned here, while the animator gets only a raw pointer to it.
  std::unique_ptr<engine::AnimatorController> controllerAsset;
  engine::CharacterController* controller = nullptr;
  engine::Animator* animator = nullptr;
  game::PlayerCharacter* player = nullptr;
  CountingSounds* sounds = nullptr;
  game::PlayerLandTypeDetector* landType = nullptr;
  game::SelectAndLockTarget* lock = nullptr;
  game::JoystickBase* stick = nullptr;
  game::BasicBehaviour* manager = nullptr;
  game::MoveBehaviour* move = nullptr;
  engine::ParticleSystem* dust = nullptr;
};

}  // namespace locotest
