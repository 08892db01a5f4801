/*
 * Builds a small playable scene for boat tests: a player at the origin, the boat's HUD, and a boat
 * three units to the side, sitting in a sea trigger. SetUp makes the HUD before the boat, because
 * the boat stores pointers to the HUD and the throttle, then runs 30 frames so a test body starts
 * from a settled scene. Tests act through Board, PressThrottle and ReleaseThrottle, step time with
 * Frames, and read the outcome back through Mounted, BoatYaw and Speed or straight from the
 * component pointers. The scene objects refer to one another, so the order in which SetUp calls
 * the builders matters.
 */
#pragma once
// A player on flat ground beside a boat on a sea trigger, with the boat's HUD
// controls: the board and leave buttons, the steering slider and the throttle.

#include "game/Human/LocomotionTestFixture.h"

#include "Boat/BoatController.h"
#include "Boat/BoatEffectController.h"
#include "Boat/BoatHandler.h"
#include "Boat/BoatPlayerLocationCollider.h"
#include "Boat/BoatUIManager.h"
#include "Boat/ButtonIn.h"
#include "Boat/ButtonMove.h"
#include "Boat/ButtonOut.h"
#include "Boat/MoveForwardButton.h"
#include "Environment/WaterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"

#include <memory>

namespace boattest {

// A minimal controller with a single looping state. A test can tell it from the character's own
// controller by comparing pointers, which shows whether boarding swapped the animation and leaving
// swapped it back.
inline const char* kIdleController = R"({"name": "Idle",
 "parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "bool"},
  {"name": "Grounded", "type": "bool", "default": true}, {"name": "InWater", "type": "bool"}],
 "layers": [{"name": "Base Layer", "defaultState": "Sit", "states": [{"name": "Sit", "length": 1, "loop": true}]}]})";

class BoatFixture : public locotest::LocomotionFixture {
 public:
  static constexpr float kMaxSpeed = 6.0f;
  static constexpr float kAcc = 3.0f;
  static constexpr float kDec = 2.0f;
  static constexpr float kDecBreak = 5.0f;

 protected:
  void SetUp() override {
    LocomotionFixture::SetUp();
    auto idle = engine::AnimatorController::LoadFromJson(kIdleController, "idle.json");
    ASSERT_TRUE(idle.Ok()) << idle.Error();
    // The fixture owns the loaded controller and the player gets only a raw pointer to it, so
    // idleAsset has to stay alive as long as the player may use it.
    idleAsset = std::move(*idle);
    MakeGround(0.0f);
    MakeHud();
    MakeCharacter({0.0f, 0.0f, 0.0f}, false);
    player->idle_controller = idleAsset.get();
    skillUI = Make("skill buttons");
    weaponUI = Make("weapon slots");
    player->SkillUIObject = skillUI;
    player->WeaponUIObject = weaponUI;
    MakeBoat({3.0f, 0.5f, 0.0f});
    // Gives the trigger around the boat time to notice the player, so the board button is already
    // on offer when a test begins.
    Frames(30);
  }
  void TearDown() override {
    idleAsset.reset();
    LocomotionFixture::TearDown();
  }

  void MakeHud() {
    hud = Make("boat hud")->AddComponent<game::BoatUIManager>();
    engine::GameObject* in = Make("board", &hud->GetGameObject());
    buttonIn = in->AddComponent<game::ButtonIn>();
    buttonIn->selfGameobject = in;
    engine::GameObject* out = Make("leave", &hud->GetGameObject());
    buttonOut = out->AddComponent<game::ButtonOut>();
    buttonOut->selfGameobject = out;
    engine::GameObject* steer = Make("steer", &hud->GetGameObject());
    slider = steer->AddComponent<engine::Slider>();
    // Centres the slider without raising its change event, so building the HUD does not count as
    // steering.
    slider->SetValueWithoutNotify(0.5f);
    buttonMove = steer->AddComponent<game::ButtonMove>();
    buttonMove->selfGameobject = steer;
    buttonMove->slider = slider;
    engine::GameObject* throttleObject = Make("throttle", &hud->GetGameObject());
    throttle = throttleObject->AddComponent<game::MoveForwardButton>();
    throttle->selfButtonObject = throttleObject;
    fan = &Make("fan", throttleObject)->GetTransform();
    throttle->fan_image = fan;
    hud->buttonIn = buttonIn;
    hud->buttonOut = buttonOut;
    hud->buttonMove = buttonMove;
    hud->buttonMoveForward = throttle;
    // Comes last because the manager must already hold all four controls before it can switch them
    // off.
    hud->TurnOffBoatUI();
  }

  // With at = (3, 0.5, 0) the sea is centred at x = 32 and 60 wide, so it covers x from 2 to 62
  // and z from -10 to 50. Its top is at -1 + 1.3 = 0.3, while the hull's underside is at 0.5 - 0.3
  // = 0.2, so the boat dips 0.1 into the water and the player at x = 0 stays outside.
  void MakeBoat(const engine::Vector3& at) {
    sea = Make("sea");
    // From just off the shore eastward: the player on the shore stays dry; the
    // boat leaves it past z = 50.
    sea->GetTransform().SetPosition({at.x + 29.0f, -1.0f, 20.0f});
    auto* seaBox = sea->AddComponent<engine::BoxCollider>();
    seaBox->SetTrigger(true);
    seaBox->SetSize({60.0f, 2.6f, 60.0f});
    water = sea->AddComponent<game::WaterController>();

    engine::GameObject* go = Make("boat");
    // The object stays inactive until its components and references are in place, so the boat's
    // scripts do not start half wired.
    go->SetActive(false);
    go->SetTag("Boat");
    go->GetTransform().SetPosition(at);
    rigid = go->AddComponent<engine::Rigidbody>();
    rigid->SetUseGravity(false);
    rigid->SetKinematic(true);
    restCollider = go->AddComponent<engine::BoxCollider>();
    restCollider->SetSize({1.5f, 0.6f, 3.0f});
    moveCollider = go->AddComponent<engine::BoxCollider>();
    // Slightly smaller than the rest collider in width and length but equal in height, so the two
    // boxes share the same underside.
    moveCollider->SetSize({1.4f, 0.6f, 2.8f});
    boat = go->AddComponent<game::BoatController>();
    boat->Entity_Unique_ID = "boat";
    boat->selfRigid = rigid;
    boat->meshCollider = restCollider;
    boat->selfCollider = moveCollider;
    boat->max_speed = kMaxSpeed;
    boat->acc_speed = kAcc;
    boat->dec_speed = kDec;
    boat->dec_speed_break = kDecBreak;
    boat->BoatUI = hud;
    boat->boatMoveForwardButton = throttle;

    model = &Make("model", go)->GetTransform();
    boat->boat_model = model;
    engine::GameObject* seat = Make("seat", go);
    seat->GetTransform().SetLocalPosition({0.0f, 0.4f, -0.5f});
    auto* seatBox = seat->AddComponent<engine::BoxCollider>();
    seatBox->SetEnabled(false);  // only its place matters
    boat->playerLocation = seatBox;
    engine::GameObject* helmObject = Make("helm", go);
    // Seat and helm share x and height and differ only in z, -0.5 against 1.0, so a rider on the
    // seat who faces the helm looks along +z.
    helmObject->GetTransform().SetLocalPosition({0.0f, 0.4f, 1.0f});
    helm = helmObject->AddComponent<game::BoatHandler>();
    helm->boatController = boat;
    boat->boatHandler = helm;
    engine::GameObject* around = Make("around", go);
    auto* aroundBox = around->AddComponent<engine::BoxCollider>();
    aroundBox->SetTrigger(true);
    // Reaches 5 units to each side of the boat, from x = -2 to 8, so a player at the origin starts
    // inside it.
    aroundBox->SetSize({10.0f, 4.0f, 10.0f});
    location = around->AddComponent<game::BoatPlayerLocationCollider>();
    location->boatController = boat;
    helm->playerLocationCollider = location;

    wake = MakeParticle("wake");
    auto* effects = go->AddComponent<game::BoatEffectController>();
    effects->boat_particles = {wake};
    boat->boat_effect_controller = effects;
    go->SetActive(true);
  }

  // Compares with this very boat, so being mounted on something else reads as false.
  bool Mounted() const { return player->mouting_entity.Get() == boat; }
  float BoatYaw() const { return boat->GetTransform().GetLocalEulerAngles().y; }
  float Speed() const { return boat->current_speed; }
  // Boards through the HUD button, as a player would, then runs one frame so the results are in
  // place before a test checks them.
  void Board() {
    buttonIn->ButtonPress();
    Frames(1);
  }
  // Press and release are separate calls, so a test can hold the throttle down across as many
  // frames as it needs.
  void PressThrottle() { throttle->BoatButtonDown(); }
  void ReleaseThrottle() { throttle->BoatButtonUp(); }

  // The one owning pointer here. The raw pointers below refer to objects that live in the test
  // world and must not be deleted by a test.
  std::unique_ptr<engine::AnimatorController> idleAsset;
  game::BoatUIManager* hud = nullptr;
  game::ButtonIn* buttonIn = nullptr;
  game::ButtonOut* buttonOut = nullptr;
  engine::Slider* slider = nullptr;
  game::ButtonMove* buttonMove = nullptr;
  game::MoveForwardButton* throttle = nullptr;
  engine::Transform* fan = nullptr;
  engine::GameObject* skillUI = nullptr;
  engine::GameObject* weaponUI = nullptr;
  engine::GameObject* sea = nullptr;
  game::WaterController* water = nullptr;
  engine::Rigidbody* rigid = nullptr;
  engine::BoxCollider* restCollider = nullptr;
  engine::BoxCollider* moveCollider = nullptr;
  game::BoatController* boat = nullptr;
  engine::Transform* model = nullptr;
  game::BoatHandler* helm = nullptr;
  game::BoatPlayerLocationCollider* location = nullptr;
  engine::ParticleSystem* wake = nullptr;
};

}  // namespace boattest
