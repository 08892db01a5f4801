#pragma once
// MainMap as the game starts it: the game's content, a fresh preference store
// and save file in a temporary folder, a fresh world, and "Loading" loaded as
// the first scene, which reveals MainMap a few frames later. Every test gets
// its own world and stores; only the read-only set-up of the content (types,
// layers, physics settings) is done once per suite.
//
// Use: derive the test's fixture from MainMapFixture; before the start, pick
// the options the test needs (PlayInputScript, UseCameraScreen, UseHudScreen,
// `frame`); then either StartMainMap() (the player standing on the starter
// island) or LoadFromLoading() and step the frames yourself (EachFrame,
// FramesUntil) to watch the start. QuitAndReadPlayerRecord() ends with the
// saved record read back from a store opened anew. EquipBareHands() puts the
// player's bare hands in hand through skill buttons and a weapon slot made
// beside the scene, and PressSkill() presses a button as the HUD does.
// Link game, game_type_registration, game_content_settings and engine_input.

#include "support/GameContent.h"
#include "support/StorageFixture.h"

#include "DataSaving/PlayerDataManager.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/WeaponSlotUI.h"
#include "HUD/WeaponSlotUIManager.h"
#include "Human/BasicBehaviour.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/SkillBase.h"
#include "Weapons/HandCombat_SO.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace enginetest {

class MainMapFixture : public StorageFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  static void SetUpTestSuite() { UseGameContent(); }

  void TearDown() override {
    StorageFixture::TearDown();
    player = {};
  }

  // --- Options, before the start -------------------------------------------

  // A recorded input script from content/input/, played from the first frame.
  void PlayInputScript(const std::string& file) {
    engine::Result<engine::InputScript> script =
        engine::InputScript::LoadFromFile(engine::AppPaths::ContentPath("input/" + file));
    ASSERT_TRUE(script.Ok()) << script.Error();
    world->GetOrAddSystem<engine::InputSystem>().PlayScript(std::move(*script));
  }
  // The size of the screen the cameras draw to (shared by every world of the process).
  void UseCameraScreen(int width, int height) { engine::Camera::SetScreenSize(width, height); }
  // The size of the screen the HUD is laid out on.
  void UseHudScreen(const engine::Vector2& size) { engine::UISystem::Current()->SetScreenSize(size); }

  // --- The start -------------------------------------------------------------

  // The start scene, as the app loads it first.
  void LoadFromLoading() {
    ASSERT_FALSE(world->GetSceneManager().LoadScene("Loading", engine::LoadSceneMode::Single)->Failed());
  }

  // MainMap live with the player standing on the ground (within 3 s of the
  // start, and once `alsoReady` holds), then `settle` seconds more.
  template <class F>
  void StartMainMap(double settle, F alsoReady) {
    ASSERT_NO_FATAL_FAILURE(LoadFromLoading());
    ASSERT_TRUE(FramesUntil(
        [&] {
          FindPlayer();
          const bool ready = alsoReady();
          return ready && player && player->basicBehavior && player->basicBehavior->isGrounded;
        },
        3.0))
        << "MainMap never showed the player on the ground";
    Frames(settle);
  }
  void StartMainMap(double settle) {
    StartMainMap(settle, [] { return true; });
  }

  // --- Frames ------------------------------------------------------------------

  // `seconds` of frames of `dt` (rounded to whole frames).
  void Frames(double seconds) { Frames(seconds, frame); }
  void Frames(double seconds, float dt) {
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) world->Frame(dt);
  }
  // Frames until `done` holds after one (true) or `limit` seconds have passed (false).
  template <class F>
  bool FramesUntil(F done, double limit) {
    return FramesUntil(done, limit, frame);
  }
  template <class F>
  bool FramesUntil(F done, double limit, float dt) {
    const long frames = std::lround(limit / dt);
    for (long i = 0; i < frames; ++i) {
      world->Frame(dt);
      if (done()) return true;
    }
    return false;
  }
  // `seconds` of frames of `dt`, calling `each(t)` after every frame with the
  // time since the first frame began (t = frames run x dt).
  template <class F>
  void EachFrame(double seconds, float dt, F each) {
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) {
      world->Frame(dt);
      each(static_cast<double>(i + 1) * dt);
    }
  }

  // --- Looking on --------------------------------------------------------------

  // The scene's player once it is there (null before MainMap shows).
  game::PlayerCharacter* FindPlayer() {
    if (!player) player = engine::FindObjectOfType<game::PlayerCharacter>();
    return player.Get();
  }

  // How many times a clip whose name contains `clip` has started playing.
  long Heard(const std::string& clip) {
    auto& output = dynamic_cast<engine::NullAudioOutput&>(world->GetOrAddSystem<engine::AudioSystem>().GetOutput());
    return std::count_if(output.Events().begin(), output.Events().end(), [&](const engine::AudioVoiceEvent& e) {
      return e.kind == engine::AudioVoiceEventKind::Started && e.clipName.find(clip) != std::string::npos;
    });
  }

  // The app quits (the game manager saves the records), the store is written
  // and opened anew, and the player record is read back from it.
  std::optional<game::PlayerData> QuitAndReadPlayerRecord() {
    world->RaiseApplicationQuit();
    if (!engine::PlayerPrefs::Store()->SaveIfDirty()) {
      ADD_FAILURE() << "the preference store was not written at quit";
      return std::nullopt;
    }
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(folder / "prefs.json");
    return game::PlayerDataManager::ReadData(game::PlayerDataManager::DataType::PlayerData,
                                             static_cast<const game::PlayerData*>(nullptr));
  }

  // --- The player's hands ------------------------------------------------------

  // A skill button for the player, with the cooldown text, cover and stick the HUD gives one.
  game::DynamicSkill* MakeSkillButton(const std::string& name) {
    engine::GameObject* go = Make(name);
    auto* button = go->AddComponent<game::DynamicSkill>();
    button->entityUsingSkill = player.Get();
    button->skill_cd_uiText = Make(name + " Cooldown", go)->AddComponent<engine::Text>();
    button->cooldownCover = Make(name + " Cover", go);
    button->childHud_joystick = Make(name + " Stick", go)->AddComponent<game::JoystickBase>();
    button->button_function = button->childHud_joystick;
    return button;
  }

  // Bare hands for the player, in the bag under their item id, equipped into
  // weapon slot 0 and taken in hand with a tap on the slot, the way the HUD
  // wires them. Sets `hud`, `weapon` and `slot`.
  void EquipBareHands() {
    ASSERT_TRUE(player);
    auto* hands = engine::AssetDatabase::Current().Find<game::HandCombat_SO>("weapons/fighting_0001");
    ASSERT_NE(hands, nullptr);
    hud = Make("Skill Buttons")->AddComponent<game::PlayerSkillButtonManager>();
    hud->attack_btn = MakeSkillButton("Attack");
    hud->attack_btn->IsNormalAttack = true;
    hud->first_skill_btn = MakeSkillButton("First Skill");
    hud->second_skill_btn = MakeSkillButton("Second Skill");
    hud->ultimate_skill_btn = MakeSkillButton("Ultimate Skill");

    engine::GameObject* object = Make("Bare Hands", &player->GetGameObject());
    weapon = object->AddComponent<game::WeaponObjectPart>();
    weapon->weaponBase = hands;
    weapon->entity = player.Get();
    weapon->is_player_weapon = true;
    weapon->skillbtns = hud;
    weapon->weaponBaseDamage = 10;
    ASSERT_TRUE(game::DontDestroyPlayerWeaponBag::instance);
    game::DontDestroyPlayerWeaponBag::instance->PlayerWeaponDict["fighting_0001"] = weapon.Get();
    Frames(2 * kFrame, kFrame);

    auto* slots = Make("Weapon Slots")->AddComponent<game::WeaponSlotUIManager>();
    slot = Make("Slot Hands")->AddComponent<game::WeaponSlotUI>();
    slot->weaponSlotUIManager = slots;
    slot->slot_number = 0;
    slot->playerCharacter = player.Get();
    slot->normalAttack = hud->attack_btn;
    slot->skillFirst = hud->first_skill_btn;
    slot->skillSecond = hud->second_skill_btn;
    slot->skillUltimate = hud->ultimate_skill_btn;
    slots->slotFirst = slot;
    Frames(kFrame, kFrame);
    ASSERT_TRUE(slot->CanEquipWeapon(weapon.Get()));
    slot->WeaponUIClick();
    Frames(kFrame, kFrame);
    ASSERT_EQ(player->Entity_weaponHolding.Get(), weapon.Get());
  }

  // One press of a skill button as the HUD makes it.
  void PressSkill(game::DynamicSkill& button) {
    button.StartCoroutine(button.skill_base->UseSkill(button.skill_SKOP, true, button.IsNormalAttack, &button));
  }

  // The frame length of Frames and FramesUntil.
  float frame = kFrame;
  engine::Ref<game::PlayerCharacter> player;
  engine::Ref<game::PlayerSkillButtonManager> hud;
  engine::Ref<game::WeaponObjectPart> weapon;
  engine::Ref<game::WeaponSlotUI> slot;
};

}  // namespace enginetest
