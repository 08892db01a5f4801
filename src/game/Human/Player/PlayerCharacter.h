#pragma once
// The player's entity. The shared entity rules are in EntityBase; this adds
// what only the player does: loading the saved record, placement on the
// islands, the level-up and stat reactions with their analytics, the combat
// HUD, water registration with the depth camera, and respawn after death.

#include "Camera/SelectAndLockTarget.h"
#include "DataSaving/PlayerData.h"
#include "EntityBase.h"
#include "Environment/AllLocations.h"
#include "EventData/EventDataTypes.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "HUD/SizeTabCollapseButton.h"
#include "HUD/UI_StatScreen.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "Human/Player/PlayerExpManager.h"
#include "Inventory/PlayerItemBagManager.h"
#include "Particle/CameraDepthCapture.h"
#include "Quest/QuestTracker.h"
#include "Skills/SkillBase.h"
#include "Sound/BGMusicManager.h"
#include "Sound/PlayerHitSoundPlayer.h"
#include "Sound/PlayerSoundPlayer.h"
#include "Tutorial/TutorialManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/ParticleSystem.h"
#include "engine/animation/AnimatorController.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class MountableEntity;

class PlayerCharacter final : public EntityBase {
 public:
  static void Describe(engine::TypeBuilder<PlayerCharacter>& type);
  static constexpr float kHideLockedBarsDelay = 5.0f;
  static constexpr float kUnfoldSideTabDelay = 2.0f;
  static constexpr float kRespawnDelay = 1.1f;
  static constexpr int kResetStatCost = 1000;

  engine::Ref<BGMusicManager> bgm;
  engine::Ref<engine::ParticleSystem> spawn_particle, levelUp_particle;
  engine::Ref<UI_StatScreen> ui_statScreen;
  engine::Ref<SizeTabCollapseButton> sizeTabCollapseButton;
  engine::Ref<QuestTracker> questTracker;
  engine::Ref<PlayerExpManager> playerExpManager;
  engine::Ref<PlayerItemBagManager> playerItemBagManager;
  engine::Ref<DontDestroyPlayerWeaponBag> playerWeaponBag;
  engine::Ref<SkillBase> dash_skill;
  engine::Ref<DynamicSkill> dash_dynamic_skill;
  engine::Ref<JoystickBase> dash_joystick;
  engine::Ref<engine::GameObject> SkillUIObject, WeaponUIObject;
  engine::Ref<SelectAndLockTarget> virtual_cameras;
  engine::Ref<AllLocations> spawn_locats;
  bool isDashing = false;
  // Enemies this player has killed in this run (not saved).
  int killCount = 0;
  engine::Ref<CameraDepthCapture> depthCapture;
  engine::Ref<engine::GameObject> player_body;
  engine::Ref<EventDataStatsBuildGameEvent> event_stat_build;
  engine::Ref<EventDataStatsResetGameEvent> event_reset;
  engine::Ref<EventDataCombatStartGameEvent> combat_start_event;
  engine::Ref<EventDataLevelUpGameEvent> level_up_event;
  std::optional<PlayerData> loadedPlayerData;
  bool canGetFreeTicket = false;
  bool isGotFreeTicket = false;
  std::map<std::string, DataWeaponMastery> converted_weapon_mastery_dict;
  bool isEnteringDungeon = false;
  engine::Ref<PlayerSoundPlayer> player_sound_player;
  engine::Ref<PlayerHitSoundPlayer> player_hit_sound_player;
  std::vector<int> level_display_rating{5, 10, 15, 25, 35, 45};
  engine::Ref<engine::GameObject> rating_tab;
  engine::Ref<TutorialManager> tutorialManager;
  engine::Ref<engine::AnimatorController> idle_controller;  // what the player plays while riding
  engine::Ref<MountableEntity> mouting_entity;              // what the player rides, null on foot

  // EntityBase
  bool IsDeathObject() const override { return false; }
  void EntityInWater() override;
  void EntityOutWater() override;
  void SelfInCombat() override;
  void SelfOutCombat() override;
  void PlayerLogStatBuildEvent() override;
  void EntityDeath(EntityBase* source) override;
  void EntityStart() override;
  void EntityStartDone() override;
  void EntityLevelUp() override;

  void LoadPlayerData();
  void ResetStatPress(bool isUseGold);
  void ResetStat();
  // The island (0..2) whose spawn point is nearest; plays that island's music.
  int GetSpawnPointOrder(const engine::Vector3& player_pos);
  void SetPlayerLocationToIsland(int island_order);
  void SpawnIfUnlocked(int order, const engine::Vector3& pos);
  void LoadSpawnPoint(const engine::Vector3& last_pos) { SetPlayerLocationToIsland(GetSpawnPointOrder(last_pos)); }
  void FreezeMoveController();
  void ShowHideSkillUI(bool isHide);
  void ShowHideWeaponUI(bool isHide);
  void PlayerEnterDungeon() { isEnteringDungeon = true; }
  void PlayerExitDungeon();
  void PlayerMaxHPandMana();
  void InstantRespawn(const engine::Vector3& spawn_point);
  void InstantRespawnIsland();
  void PlayerStopWater();

  bool IsRespawnPending() const { return respawnRoutine.IsRunning(); }
  bool IsHideLockedBarsPending() const { return hideBarsRoutine.IsRunning(); }
  bool IsUnfoldSideTabPending() const { return unfoldTabRoutine.IsRunning(); }

  // Whether a free dungeon ticket is on offer: when none was ever taken, or a
  // day has passed since the last one (both local "YYYY-MM-DD hh:mm:ss").
  static bool CanGetFreeTicket(const std::string& lastTimeFreeTicket, const std::string& now, bool isGotFreeTicket);

 private:
  // A player placed from its prefab cannot name the scene's managers in its
  // data: it takes the loaded ones the links leave empty.
  void FindSceneLinks();
  PlayerGoldManager* Wallet() const;
  engine::Vector3 SpawnPoint(int order) const;
  void MoveTo(const engine::Vector3& pos);
  void ApplyRecord(const PlayerData& data);
  void SetUpDash();
  engine::Routine HideLockedBarsAfterCombat();
  engine::Routine UnfoldSideTabAfterCombat();
  static engine::Routine RespawnAfterDeath(engine::Ref<PlayerCharacter> self);

  engine::CoroutineHandle hideBarsRoutine;
  engine::CoroutineHandle unfoldTabRoutine;
  engine::CoroutineHandle respawnRoutine;
  engine::Ref<engine::Component> respawnHost;  // where the respawn routine runs
};

}  // namespace game
