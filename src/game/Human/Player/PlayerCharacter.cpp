/*
 * Runs the player's own side of an entity: loading the saved record, placing the player on an
 * island, levels and stat resets, combat entry and exit, water, death and respawn. On the first
 * frame the scene links are found, then the record is read, checked and applied through them. Most
 * overrides add player effects around the EntityBase version. Delayed work runs in coroutines
 * whose handles double as "already pending" flags, so they are cleared when the work is done or
 * cancelled. The isEnteringDungeon flag switches off island respawn, the tutorial start and the
 * side tab changes.
 */
#include "Human/Player/PlayerCharacter.h"

#include "DataSaving/PlayerDataManager.h"
#include "Dungeon/DungeonMainManager.h"
#include "HUD/DynamicSkill.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "Human/Player/PlayerRecordCheck.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace game {

namespace {

std::string LocalNow() {
  // A text supplied by the game manager replaces the system clock. It has to be in a form that
  // ParseLocalDateTime reads, as CanGetFreeTicket parses it.
  if (DontDestroyGameManager::LocalNowText) return DontDestroyGameManager::LocalNowText();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The format yields 19 characters for a four-digit year, plus the terminator, so 32 bytes leave
  // room.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

}  // namespace

// ---- first frame and the saved record ----

void PlayerCharacter::EntityStart() {
  IsPlayer = true;
  // Comes before LoadPlayerData, which reaches the wallet, the islands, the music and the weapon
  // bag through these links.
  FindSceneLinks();
  SetUpDash();
  LoadPlayerData();
}

void PlayerCharacter::SetUpDash() {
  DynamicSkill* button = dash_dynamic_skill.Get();
  // Without both a button and a skill nothing is set up, and the dash joystick is not switched on
  // from here.
  if (!button || !dash_skill) return;
  button->skill_base = dash_skill;
  button->skill_SKOP =
      dash_skill->InitSkillObject(this, dash_joystick.Get(), button->skill_cd_uiText.Get(), nullptr, nullptr);
  if (dash_joystick) dash_joystick->GetGameObject().SetActive(true);
}

void PlayerCharacter::EntityStartDone() {
  EntityBase::EntityStartDone();
  if (playerExpManager) playerExpManager->InitStart();
  if (ui_statScreen) ui_statScreen->RedrawAllStat();
}

// Each search runs only for a link that is still empty, so links set in scene data are kept and a
// second call does not replace them.
void PlayerCharacter::FindSceneLinks() {
  if (!playerItemBagManager) playerItemBagManager = engine::FindObjectOfType<PlayerItemBagManager>();
  // The shared instance is tried before the scene search, since the search could return a
  // duplicate bag that is about to be destroyed.
  if (!playerWeaponBag) playerWeaponBag = DontDestroyPlayerWeaponBag::instance;
  if (!playerWeaponBag) playerWeaponBag = engine::FindObjectOfType<DontDestroyPlayerWeaponBag>();
  if (!spawn_locats) spawn_locats = engine::FindObjectOfType<AllLocations>();
  if (!questTracker) questTracker = engine::FindObjectOfType<QuestTracker>();
  if (!playerExpManager) playerExpManager = engine::FindObjectOfType<PlayerExpManager>();
  if (!virtual_cameras) virtual_cameras = engine::FindObjectOfType<SelectAndLockTarget>();
  if (!bgm) bgm = engine::FindObjectOfType<BGMusicManager>();
  // The sound banks live with the scene's sound objects, not on the player.
  if (!player_sound_player) player_sound_player = engine::FindObjectOfType<PlayerSoundPlayer>();
  if (!player_hit_sound_player) player_hit_sound_player = engine::FindObjectOfType<PlayerHitSoundPlayer>();
}

// The item bag's wallet comes first and the quest tracker's is the fallback. The result is null
// when neither has one, so callers test it.
PlayerGoldManager* PlayerCharacter::Wallet() const {
  if (PlayerItemBagManager* bag = playerItemBagManager.Get()) {
    if (PlayerGoldManager* wallet = bag->playerGoldManager.Get()) return wallet;
  }
  QuestTracker* quest = questTracker.Get();
  return quest ? quest->player_gold_bag.Get() : nullptr;
}

void PlayerCharacter::LoadPlayerData() {
  loadedPlayerData = PlayerDataManager::ReadData(PlayerDataManager::DataType::PlayerData,
                                                 loadedPlayerData ? &*loadedPlayerData : nullptr);
  if (!loadedPlayerData) {
    // The game scene writes first-run records before any first frame; without
    // one the player keeps its defaults rather than reading made-up values.
    engine::Log::Warning("{}: PlayerCharacter, loadedPlayerData: no saved player record, defaults kept",
                         GetGameObject().GetName());
    return;
  }
  const size_t islands = spawn_locats ? spawn_locats->island_collider_detectors.size() : 0;
  // ApplyRecord reads one unlock entry per island detector and one level and experience value per
  // weapon id, so the check must come first and needs the detector count.
  PlayerRecordCheck::Check(*loadedPlayerData, islands);
  ApplyRecord(*loadedPlayerData);
}

// Copies the checked record into the live state. The order matters in two places: the free ticket
// flag is set before it is evaluated, and the islands are unlocked before the player is placed,
// because placing reads isUnlocked.
void PlayerCharacter::ApplyRecord(const PlayerData& data) {
  if (DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get()) {
    manager->player_combat_id = data.combat_id;
    manager->isRated = data.is_rated;
  }
  _expCurrent = data.exp;
  _levelCurrent = data.level;
  if (PlayerGoldManager* wallet = Wallet()) {
    wallet->RewriteCurrentGold(data.gold);
    wallet->RewriteCurrentTicket(data.ticket);
  }
  isGotFreeTicket = data.isGetFreeTicket;
  canGetFreeTicket = CanGetFreeTicket(data.lastTimeFreeTicket, LocalNow(), isGotFreeTicket);
  _statPointAvailable = data.stat_point_available;
  _sp_Melee = data.base_sp_melee;
  _sp_Defense = data.base_sp_defense;
  _sp_Sword = data.base_sp_sword;
  _sp_Gun = data.base_sp_gun;
  _sp_Fruit = data.base_sp_fruit;
  if (AllLocations* locations = spawn_locats.Get()) {
    const auto& detectors = locations->island_collider_detectors;
    for (size_t i = 0; i < detectors.size(); ++i) {
      IslandDetector* detector = detectors[i].Get();
      if (!detector) continue;
      detector->isUnlocked = data.island_unlock_order[i];
      // The detector's trigger is only there to unlock its island.
      detector->GetGameObject().SetActive(!detector->isUnlocked);
    }
  }
  // The saved position only chooses an island: the player appears at the spawn point nearest to
  // it, not at the position itself. If that island is locked, the first island is used.
  SetPlayerLocationToIsland(GetSpawnPointOrder(data.last_island_spawn));
  // Emptied first, so applying a second record leaves no ids from the earlier one. If an id occurs
  // twice in the record, the later entry wins.
  converted_weapon_mastery_dict.clear();
  for (size_t i = 0; i < data.weaponsMastery_unique_id.size(); ++i) {
    converted_weapon_mastery_dict.insert_or_assign(
        data.weaponsMastery_unique_id[i], DataWeaponMastery(data.weaponsMastery_level[i], data.weaponsMastery_exp[i]));
  }
  if (DontDestroyPlayerWeaponBag* bag = playerWeaponBag.Get()) {
    for (const auto& [id, weapon] : bag->PlayerWeaponDict) {
      auto it = converted_weapon_mastery_dict.find(id);
      // A weapon without a saved entry keeps the mastery it already has.
      if (it != converted_weapon_mastery_dict.end() && weapon)
        weapon->RewriteWeaponMasteryLevelExp(it->second.level, it->second.exp);
    }
  }
}

bool PlayerCharacter::CanGetFreeTicket(const std::string& lastTimeFreeTicket, const std::string& now,
                                       bool isGotFreeTicket) {
  // No recorded time means no ticket was taken yet, whatever the flag says.
  if (lastTimeFreeTicket.empty()) return true;
  const auto last = PlayerRecordCheck::ParseLocalDateTime(lastTimeFreeTicket);
  const auto current = PlayerRecordCheck::ParseLocalDateTime(now);
  if (!last) return true;  // the record check reads an unreadable date as none taken
  // Counts elapsed time, not calendar days. With the flag set, a ticket taken at 20:00 is refused
  // at 08:00 the next morning, 12 hours later, and granted again at 20:00, when exactly 24 hours
  // have passed.
  if (current && std::difftime(*current, *last) >= 24.0 * 3600.0) return true;
  // Reached within 24 hours, or when the current time cannot be parsed; the flag alone then
  // decides.
  return !isGotFreeTicket;
}

// ---- islands ----

engine::Vector3 PlayerCharacter::SpawnPoint(int order) const {
  AllLocations* locations = spawn_locats.Get();
  if (!locations) return GetTransform().GetPosition();
  const engine::Ref<engine::Transform>* points[] = {&locations->spawn_island_1, &locations->spawn_island_2,
                                                    &locations->spawn_island_3};
  // An order outside 0 to 2, or a point that is not set, yields the player's own position, so
  // moving there changes nothing.
  engine::Transform* point = (order >= 0 && order < 3) ? points[order]->Get() : nullptr;
  return point ? point->GetPosition() : GetTransform().GetPosition();
}

// Finds the island whose spawn point is nearest to the given position, and also starts that
// island's music. A caller that only wants the number still changes the music.
int PlayerCharacter::GetSpawnPointOrder(const engine::Vector3& player_pos) {
  float d[3];
  AllLocations* locations = spawn_locats.Get();
  for (int i = 0; i < 3; ++i) {
    const engine::Transform* point = nullptr;
    if (locations) {
      point = (i == 0   ? locations->spawn_island_1
               : i == 1 ? locations->spawn_island_2
                        : locations->spawn_island_3)
                  .Get();
    }
    // A missing spawn point is never the nearest.
    d[i] = point ? engine::Vector3::Distance(player_pos, point->GetPosition()) : std::numeric_limits<float>::max();
  }
  // Ties go to the lower order: distances 40, 25 and 25 give 1, because the third must be strictly
  // nearer than both others. With no spawn points at all, the three equal maxima give 0.
  const int result = d[2] < std::min(d[0], d[1]) ? 2 : d[1] < d[0] ? 1 : 0;
  if (BGMusicManager* music = bgm.Get()) music->PlayBGM(result);
  return result;
}

void PlayerCharacter::MoveTo(const engine::Vector3& pos) { GetTransform().SetPosition(pos); }

// The first island needs no unlocking, while the other two go through the unlock check. Any other
// order leaves the position alone, though the freeze and the particle have already happened.
void PlayerCharacter::SetPlayerLocationToIsland(int island_order) {
  FreezeMoveController();
  if (spawn_particle) spawn_particle->Play();
  if (!spawn_locats) return;
  if (island_order == 0) {
    MoveTo(SpawnPoint(0));
  } else if (island_order == 1 || island_order == 2) {
    SpawnIfUnlocked(island_order, SpawnPoint(island_order));
  }
}

void PlayerCharacter::SpawnIfUnlocked(int order, const engine::Vector3& pos) {
  AllLocations* locations = spawn_locats.Get();
  IslandDetector* detector = nullptr;
  if (locations && order >= 0 && static_cast<size_t>(order) < locations->island_collider_detectors.size())
    detector = locations->island_collider_detectors[static_cast<size_t>(order)].Get();
  // A locked island, or one without a detector, sends the player to the first island's spawn point
  // instead.
  MoveTo(detector && detector->isUnlocked ? pos : SpawnPoint(0));
}

void PlayerCharacter::FreezeMoveController() {
  // The move behaviour skips its next few moves, so the jump in position holds.
  if (moveBehaviour) moveBehaviour->isCanCharacterControllerMove = false;
}

void PlayerCharacter::ShowHideSkillUI(bool isHide) {
  // The flag goes straight to SetActive, so true shows the object and false hides it.
  if (SkillUIObject) SkillUIObject->SetActive(isHide);
}

void PlayerCharacter::ShowHideWeaponUI(bool isHide) {
  // Works like the skill UI call: true shows, false hides.
  if (WeaponUIObject) WeaponUIObject->SetActive(isHide);
}

// ---- levels and stats ----

void PlayerCharacter::EntityLevelUp() {
  EntityBase::EntityLevelUp();
  if (level_up_event) level_up_event->Raise(EventDataLevelUp{_levelCurrent});
  if (levelUp_particle) levelUp_particle->Play();
  // The level-up tutorial starts only outside a dungeon, and not once its first level-up is marked
  // as done.
  if (!isEnteringDungeon && tutorialManager && !tutorialManager->isFirstLevelUp)
    tutorialManager->LevelUp_stateOne_start();
  DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get();
  // Without a game manager the player counts as not having rated, so the prompt can still appear.
  const bool isRated = manager ? manager->isRated : false;
  if (!isRated && std::find(level_display_rating.begin(), level_display_rating.end(), _levelCurrent) !=
                      level_display_rating.end()) {
    // No interstitial while the prompt shows.
    if (manager) manager->isCanShowPopupInter = false;
    if (rating_tab) rating_tab->SetActive(true);
  }
  PlayerMaxHPandMana();
}

// Refills to the maxima as they stand at the call, so a level or stat change that raises them has
// to come first.
void PlayerCharacter::PlayerMaxHPandMana() {
  _currentHP = MaxHP();
  _currentMana = MaxMana();
  RedrawHP();
  ChangeCurrentMana(0);
}

void PlayerCharacter::PlayerExitDungeon() {
  // From here on a death leads to an island respawn again instead of the dungeon's failure
  // display.
  isEnteringDungeon = false;
  PlayerMaxHPandMana();
}

void PlayerCharacter::PlayerLogStatBuildEvent() {
  EntityBase::PlayerLogStatBuildEvent();
  // Gun points are not reported.
  if (event_stat_build)
    event_stat_build->Raise(EventDataStatsBuild{_levelCurrent, _sp_Melee, _sp_Defense, _sp_Sword, _sp_Fruit});
}

void PlayerCharacter::ResetStatPress(bool isUseGold) {
  if (isUseGold) {
    PlayerGoldManager* wallet = Wallet();
    // A balance equal to the cost is enough. With less gold, or without a wallet, neither the gold
    // nor the stats change.
    if (!wallet || wallet->current_gold < kResetStatCost) return;
    wallet->AddPlayerGold(-kResetStatCost, GoldChangeReason::reset_stat);
  }
  ResetStat();
}

void PlayerCharacter::ResetStat() {
  // Each stat goes back to 1, not 0.
  _sp_Melee = _sp_Defense = _sp_Sword = _sp_Gun = _sp_Fruit = 1;
  // Every point earned since level 1 comes back.
  _statPointAvailable = _levelCurrent * kStatPointPerLevel - kStatPointPerLevel;
  if (ui_statScreen) ui_statScreen->RedrawAllOnStart();
  UpdateCurrentValue();
  if (Entity_weaponHolding) Entity_weaponHolding->UpdateCurrentValue();
  if (event_reset) event_reset->Raise(EventDataStatsReset{_levelCurrent});
}

// ---- combat ----

void PlayerCharacter::SelfInCombat() {
  DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get();
  // The first event of a combat still carries the previous combat's id: the
  // id advances just below, and the analytics have always been read this way.
  if (combat_start_event)
    combat_start_event->Raise(EventDataCombatStart{_levelCurrent, manager ? manager->player_combat_id : 0});
  // Only the step into combat advances the id and restarts the timer. Further calls during the
  // same combat skip this block but still raise the event above and cancel the pending
  // after-combat work below.
  if (manager && !manager->is_player_in_combat) {
    manager->is_player_in_combat = true;
    manager->PlusPlayerCombatID();
    // A counter left from an earlier combat is stopped first, so two never run at once under this
    // handle.
    if (manager->combat_time_routine.IsRunning()) manager->StopCoroutine(manager->combat_time_routine);
    manager->combat_time_routine = manager->StartCoroutine(manager->CountCombatTime());
  }
  // A new fight within the delay calls off both after-combat routines, so the tab does not unfold
  // and the bars do not vanish in the middle of it. The emptied handles let SelfOutCombat start
  // them afresh.
  StopCoroutine(unfoldTabRoutine);
  unfoldTabRoutine = {};
  StopCoroutine(hideBarsRoutine);
  hideBarsRoutine = {};
  EntityBase::SelfInCombat();
  if (!isEnteringDungeon && sizeTabCollapseButton) sizeTabCollapseButton->Minimize();
}

void PlayerCharacter::SelfOutCombat() {
  if (DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get()) manager->is_player_in_combat = false;
  EntityBase::SelfOutCombat();
  // Both routines below run on this object, so they are not started while it is inactive.
  if (!GetGameObject().ActiveInHierarchy()) return;
  // A routine that is already waiting is left alone, so repeated calls do not push its delay back.
  if (!isEnteringDungeon && !unfoldTabRoutine.IsRunning())
    unfoldTabRoutine = StartCoroutine(UnfoldSideTabAfterCombat());
  if (!hideBarsRoutine.IsRunning()) hideBarsRoutine = StartCoroutine(HideLockedBarsAfterCombat());
}

ENGINE_NO_COVERAGE engine::Routine PlayerCharacter::UnfoldSideTabAfterCombat() {
  co_await engine::WaitForSeconds(kUnfoldSideTabDelay);
  // The handle is released once the wait is over, so the next end of combat can schedule a new
  // unfold.
  unfoldTabRoutine = {};
  if (sizeTabCollapseButton) sizeTabCollapseButton->Maximum();
}

ENGINE_NO_COVERAGE engine::Routine PlayerCharacter::HideLockedBarsAfterCombat() {
  co_await engine::WaitForSeconds(kHideLockedBarsDelay);
  hideBarsRoutine = {};
  if (SelectAndLockTarget* lock = virtual_cameras.Get()) {
    for (const auto& entity : lock->heathbarActivedList) {
      // An entity destroyed during the wait leaves an empty reference, which is passed over.
      if (EntityBase* e = entity.Get()) e->HideHealthBar();
    }
    // The list starts empty for the next fight, so bars already hidden are not handled again.
    lock->heathbarActivedList.clear();
  }
}

// ---- water ----

void PlayerCharacter::EntityInWater() {
  EntityBase::EntityInWater();
  // Entering water again without leaving it first must not register the body twice.
  if (depthCapture && player_body && !depthCapture->Contains(player_body.Get())) depthCapture->Add(player_body.Get());
}

void PlayerCharacter::EntityOutWater() {
  EntityBase::EntityOutWater();
  // The counterpart of EntityInWater: the body is removed only if it is registered.
  if (depthCapture && player_body && depthCapture->Contains(player_body.Get())) depthCapture->Remove(player_body.Get());
}

void PlayerCharacter::PlayerStopWater() {
  // Puts the player straight into a grounded, dry state with fresh gravity and no water damage.
  // The respawn paths call it after RespawnEntity, since a death in deep water would otherwise
  // carry its water state over to the island.
  if (basicBehavior) basicBehavior->isGrounded = true;
  if (moveBehaviour) moveBehaviour->ResetGravity();
  StopWaterDamage();
  InWater = false;
  if (animator) animator->SetBool("InWater", false);
}

// ---- death and respawn ----

void PlayerCharacter::EntityDeath(EntityBase* source) {
  // A skill still playing is ended before the base class handles the death.
  if (Entity_SBOP_Playing) Entity_SBOP_Playing->CancelOrDoneSkill();
  // A second death call while a respawn is waiting does not schedule another. In a dungeon no
  // respawn is scheduled, and the failure display is shown at the end instead.
  if (!respawnRoutine.IsRunning() && !isEnteringDungeon) {
    // Hosted by the game manager when there is one, which stays active while
    // the player's model is hidden.
    engine::Component* host = DontDestroyGameManager::instance.Get();
    if (!host) host = this;
    // The host is remembered beside the handle because it may be the game manager and not this
    // object.
    respawnHost = host;
    // The routine receives a reference instead of a bare pointer: on the game manager it can
    // outlive the player, and after the wait it ends quietly if the player is gone.
    respawnRoutine = host->StartCoroutine(RespawnAfterDeath(engine::Ref<PlayerCharacter>(this)));
  }
  EntityBase::EntityDeath(source);
  if (isEnteringDungeon) {
    if (DungeonMainManager* dungeon = DungeonMainManager::instance.Get()) dungeon->DungeonFailureDisplay();
  }
}

ENGINE_NO_COVERAGE engine::Routine PlayerCharacter::RespawnAfterDeath(engine::Ref<PlayerCharacter> self) {
  co_await engine::WaitForSeconds(kRespawnDelay);
  PlayerCharacter* player = self.Get();
  if (!player) co_return;
  player->FreezeMoveController();
  // The island is chosen by where the player lies after the delay, and the move comes before
  // RespawnEntity, so the player revives at the spawn point and not at the place of death.
  player->SetPlayerLocationToIsland(player->GetSpawnPointOrder(player->GetTransform().GetPosition()));
  player->RespawnEntity();
  player->PlayerStopWater();
  // Cleared last; until then EntityDeath treats the respawn as still pending.
  player->respawnRoutine = {};
  player->respawnHost = {};
}

// Revives at once at the given point, with no unlock check and no change of music.
void PlayerCharacter::InstantRespawn(const engine::Vector3& spawn_point) {
  FreezeMoveController();
  MoveTo(spawn_point);
  RespawnEntity();
  PlayerStopWater();
}

// Takes the same steps as the delayed respawn but without the wait: nearest island, unlock check
// and music included.
void PlayerCharacter::InstantRespawnIsland() {
  FreezeMoveController();
  SetPlayerLocationToIsland(GetSpawnPointOrder(GetTransform().GetPosition()));
  RespawnEntity();
  PlayerStopWater();
}

// Lists the links and settings that scene data supplies. The level, experience and stat points are
// not among them here; ApplyRecord fills those from the saved record.
void PlayerCharacter::Describe(engine::TypeBuilder<PlayerCharacter>& type) {
  type.Base<EntityBase>()
      .Field("bgm", &PlayerCharacter::bgm)
      .Field("spawn_particle", &PlayerCharacter::spawn_particle)
      .Field("levelUp_particle", &PlayerCharacter::levelUp_particle)
      .Field("ui_statScreen", &PlayerCharacter::ui_statScreen)
      .Field("sizeTabCollapseButton", &PlayerCharacter::sizeTabCollapseButton)
      .Field("questTracker", &PlayerCharacter::questTracker)
      .Field("playerExpManager", &PlayerCharacter::playerExpManager)
      .Field("playerItemBagManager", &PlayerCharacter::playerItemBagManager)
      .Field("playerWeaponBag", &PlayerCharacter::playerWeaponBag)
      .Field("dash_skill", &PlayerCharacter::dash_skill)
      .Field("dash_dynamic_skill", &PlayerCharacter::dash_dynamic_skill)
      .Field("dash_joystick", &PlayerCharacter::dash_joystick)
      .Field("SkillUIObject", &PlayerCharacter::SkillUIObject)
      .Field("WeaponUIObject", &PlayerCharacter::WeaponUIObject)
      .Field("virtual_cameras", &PlayerCharacter::virtual_cameras)
      .Field("spawn_locats", &PlayerCharacter::spawn_locats)
      .Field("idle_controller", &PlayerCharacter::idle_controller)
      .Field("depthCapture", &PlayerCharacter::depthCapture)
      .Field("player_body", &PlayerCharacter::player_body)
      .Field("event_stat_build", &PlayerCharacter::event_stat_build)
      .Field("event_reset", &PlayerCharacter::event_reset)
      .Field("combat_start_event", &PlayerCharacter::combat_start_event)
      .Field("level_up_event", &PlayerCharacter::level_up_event)
      .Field("player_sound_player", &PlayerCharacter::player_sound_player)
      .Field("player_hit_sound_player", &PlayerCharacter::player_hit_sound_player)
      .Field("level_display_rating", &PlayerCharacter::level_display_rating)
      .Field("rating_tab", &PlayerCharacter::rating_tab)
      .Field("tutorialManager", &PlayerCharacter::tutorialManager);
}

}  // namespace game
