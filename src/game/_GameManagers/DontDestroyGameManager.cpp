/*
 * Ties the game session together: it restores the sound settings at start, writes the four saved
 * records on pause and quit, paces the interstitial ads, and offers small shared helpers for
 * combat time and text boxes. A save reads the stored record, overlays what the live objects hold
 * and writes it back, so a missing object costs no stored values. The ad side is a counter: ticks
 * raise it, InterstitialTick decides when an ad is due and grants permission, and ShowInter uses
 * that permission up once an ad succeeds.
 */
#include "_GameManagers/DontDestroyGameManager.h"

#include "Loading/LoadingSplash.h"
#include "Vorlag/Ads/VorlagAdManager.h"
#include "_GameManagers/CreativeBuild.h"
#include "_Global/GlobalAdsPlaceName.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/persistence/PlayerPrefs.h"

#include <chrono>
#include <ctime>

namespace game {
namespace {

// Local time as text. The result takes 19 characters plus the terminator, so it fits the buffer;
// localtime_r fills the caller's struct instead of a shared static one.
std::string WallClockText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

// Stored arrays may come from another build or a damaged write: bring them to
// the live counts instead of trusting them.
template <class T>
void ResizeTo(std::vector<T>& values, size_t count, const T& fill) {
  // Works both ways: with 5 ids and 3 stored levels, two entries of the fill value are appended;
  // with 7 levels the last two are dropped.
  if (values.size() != count) values.resize(count, fill);
}

}  // namespace

// Claims the shared instance, then restores settings before touching ads, since the ad part may
// return early.
void DontDestroyGameManager::Awake() {
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
  } else if (instance.Get() != this) {
    engine::Destroy(&GetGameObject());  // the steps below still run on this copy
  }
  Layer_Player = engine::LayerMask::NameToLayer("Player");

  loadedSettingData =
      PlayerDataManager::ReadData(PlayerDataManager::DataType::SettingData, static_cast<const SettingData*>(nullptr));
  // With no stored settings, both music and sound start switched on.
  const bool music = loadedSettingData ? loadedSettingData->isMusic : true;
  const bool sound = loadedSettingData ? loadedSettingData->isSound : true;
  if (MusicToggle* t = m_toggle.Get()) {
    t->SetIsOn(music);
    // The change handler is called by hand after the state is set, so it runs with the restored
    // choice already in place.
    t->MyValueChanged();
  }
  if (SoundToggle* t = s_toggle.Get()) {
    t->SetIsOn(sound);
    t->MyValueChanged();
  }

  VorlagAdManager* ads = VorlagAdManager::TryGetInstance();
  // Without an initialised ad manager Awake ends here: no banner is shown, no timer is started,
  // and isCanShowPopupInter is left as it was.
  if (!ads || !ads->AdInitialized()) return;
  if (TAdBanner* banner = ads->banner.Get()) banner->Show(GlobalAdsPlaceName::Banner_Top);
  if (!adDisabled.Value()) StartCoroutine(InterstitialTimer());
  isCanShowPopupInter = true;
}

void DontDestroyGameManager::OnApplicationPause(bool pause) {
  // Saving comes before the ad checks, because each of those can return and would otherwise skip
  // it.
  if (pause) SaveAllData();
  if (adDisabled.Value() || adRemoved.Value()) return;
  if (isLockAppOpen) return;
  // The splash goes up before the ad is requested and is taken down only by hideSplash, so every
  // path below has to reach that callback. The callback looks the splash up again because it may
  // be gone by the time the ad answers.
  LoadingSplash::Instance()->Show();
  auto hideSplash = [](const AdResult&) {
    if (LoadingSplash* splash = LoadingSplash::TryGetInstance()) splash->Hide();
  };
  VorlagAdManager* ads = VorlagAdManager::TryGetInstance();
  TAdAppOpen* appOpen = ads ? ads->appOpen.Get() : nullptr;
  if (!appOpen) {
    // No format to ask: the answer is "unavailable", at once.
    AdResult unavailable;
    unavailable.placement = GlobalAdsPlaceName::AppOpen_Pause;
    hideSplash(unavailable);
    return;
  }
  appOpen->Show(GlobalAdsPlaceName::AppOpen_Pause, hideSplash);
}

void DontDestroyGameManager::OnApplicationQuit() { SaveAllData(); }

// PlayerPrefs::Save comes last, so that all four records have been handed over before the flush.
void DontDestroyGameManager::SaveAllData() {
  SavePlayerRecord();
  SaveInventoryRecord();
  SaveSettingRecord();
  SaveTutorialRecord();
  engine::PlayerPrefs::Save();
}

// Starts from the stored record, or first-run values when there is none, so fields not assigned
// below survive the save. The combat id and the ticket time are written even without a player.
void DontDestroyGameManager::SavePlayerRecord() {
  using DataType = PlayerDataManager::DataType;
  loadedPlayerData = PlayerDataManager::ReadData(DataType::PlayerData, static_cast<const PlayerData*>(nullptr));
  PlayerData data = loadedPlayerData ? *loadedPlayerData : PlayerDataManager::FirstRunPlayerData();
  data.combat_id = player_combat_id;
  // LocalNowText, when set, replaces the system clock as the source of this text.
  data.lastTimeFreeTicket = LocalNowText ? LocalNowText() : WallClockText();
  if (PlayerCharacter* p = player.Get()) {
    data.level = p->_levelCurrent;
    data.exp = p->_expCurrent;
    data.isGetFreeTicket = p->isGotFreeTicket;
    data.stat_point_available = p->_statPointAvailable;
    data.base_sp_melee = p->_sp_Melee;
    data.base_sp_defense = p->_sp_Defense;
    data.base_sp_sword = p->_sp_Sword;
    data.base_sp_gun = p->_sp_Gun;
    data.base_sp_fruit = p->_sp_Fruit;
    data.last_island_spawn = p->GetTransform().GetPosition();
    PlayerItemBagManager* bag = p->playerItemBagManager.Get();
    // The wallet is reached through the item bag; if either is missing, gold and tickets keep
    // their stored values.
    if (PlayerGoldManager* wallet = bag ? bag->playerGoldManager.Get() : nullptr) {
      data.gold = wallet->current_gold;
      data.ticket = wallet->current_ticket;
    }
    if (AllLocations* locations = p->spawn_locats.Get()) {
      const auto& detectors = locations->island_collider_detectors;
      // The list grows but never shrinks: with 12 stored flags and 10 detectors, the last two stay
      // as stored. Flags are matched by position, so reordering the detectors would hand unlocks
      // to the wrong islands.
      if (data.island_unlock_order.size() < detectors.size()) data.island_unlock_order.resize(detectors.size(), false);
      for (size_t i = 0; i < detectors.size(); ++i) {
        if (IslandDetector* d = detectors[i].Get()) data.island_unlock_order[i] = d->isUnlocked;
      }
    }
    // The stored id list sets the length, and level and experience are parallel to it. Both are
    // brought to that length first, so index j is valid in all three. A missing level becomes 1
    // and missing experience 0.
    const size_t ids = data.weaponsMastery_unique_id.size();
    ResizeTo(data.weaponsMastery_level, ids, 1);
    ResizeTo(data.weaponsMastery_exp, ids, 0);
    if (DontDestroyPlayerWeaponBag* weapons = p->playerWeaponBag.Get()) {
      for (size_t j = 0; j < ids; ++j) {
        // An id the bag does not hold keeps what was stored.
        if (WeaponObjectPart* w = weapons->GetWeaponObjectPart(data.weaponsMastery_unique_id[j])) {
          data.weaponsMastery_level[j] = w->_weaponMasteryLevelCurrent;
          data.weaponsMastery_exp[j] = w->_weaponExpCurrent;
        }
      }
    }
  } else {
    engine::Log::Warning("game manager has no player: the player record keeps its stored values");
  }
  PlayerDataManager::SaveData(DataType::PlayerData, data);
}

// Rebuilds the inventory lists from the bag's current content. The two lookup maps are emptied
// before the bag is found, so they stay empty when there is no bag, while the stored record is
// written back unchanged.
void DontDestroyGameManager::SaveInventoryRecord() {
  using DataType = PlayerDataManager::DataType;
  shop_items.clear();
  gem_shop_items.clear();
  loadedInventoryData =
      PlayerDataManager::ReadData(DataType::InventoryData, static_cast<const InventoryData*>(nullptr));
  InventoryData data = loadedInventoryData ? *loadedInventoryData : PlayerDataManager::FirstRunInventoryData();
  PlayerInventoryScreen* screen = playerInventory.Get();
  PlayerItemBagManager* bag = screen ? screen->player_bag.Get() : nullptr;
  UIItemSlots* slots = bag ? bag->item_inventory.Get() : nullptr;
  if (!slots) {
    engine::Log::Info("game manager has no bag to save: the inventory record keeps its stored values");
    PlayerDataManager::SaveData(DataType::InventoryData, data);
    return;
  }
  ItemUIElement* fruit = slots->fruit_item_slot.Get();
  ItemBase_SO* fruitItem = fruit ? fruit->Item_SO.Get() : nullptr;
  // An empty fruit slot is saved as an empty id, which overwrites the earlier fruit.
  data.Fruit_slot_unique_id = fruitItem ? fruitItem->unique_item_id : std::string();

  // Ids and equipped flags are parallel lists: they are cleared together and pushed in pairs, so
  // index i always describes one item.
  data.IShopItem_unique_id.clear();
  data.IShopItem_is_equipped.clear();
  data.IGemShopItem_unique_id.clear();
  data.IGemShopItem_is_equipped.clear();
  // Bag order, one walk: cosmetics to the gem lists, empties skipped, the rest to the shop lists.
  for (const auto& [key, ref] : slots->item_dictionary) {
    ItemUIElement* entry = ref.Get();
    if (!entry || entry->type == ItemType::Empty) continue;
    // An entry without an item asset falls back to the id in its dictionary key.
    const std::string id = entry->Item_SO ? entry->Item_SO->unique_item_id : key.first;
    if (entry->type == ItemType::Cosmetic) {
      // The map is keyed by temp_unique_id and the saved lists by position, so entries sharing
      // that id would leave one map entry but still be saved separately.
      gem_shop_items[entry->temp_unique_id] = entry;
      data.IGemShopItem_unique_id.push_back(id);
      data.IGemShopItem_is_equipped.push_back(entry->isEquipped);
    } else {
      shop_items[entry->temp_unique_id] = entry;
      data.IShopItem_unique_id.push_back(id);
      data.IShopItem_is_equipped.push_back(entry->isEquipped);
    }
  }
  PlayerDataManager::SaveData(DataType::InventoryData, data);
}

void DontDestroyGameManager::SaveSettingRecord() {
  using DataType = PlayerDataManager::DataType;
  loadedSettingData = PlayerDataManager::ReadData(DataType::SettingData, static_cast<const SettingData*>(nullptr));
  SettingData data = loadedSettingData ? *loadedSettingData : PlayerDataManager::FirstRunSettingData();
  // A missing toggle leaves its stored setting in place.
  if (MusicToggle* t = m_toggle.Get()) data.isMusic = t->IsOn();
  if (SoundToggle* t = s_toggle.Get()) data.isSound = t->IsOn();
  PlayerDataManager::SaveData(DataType::SettingData, data);
}

void DontDestroyGameManager::SaveTutorialRecord() {
  using DataType = PlayerDataManager::DataType;
  loadedTutorialData = PlayerDataManager::ReadData(DataType::TutorialData, static_cast<const TutorialData*>(nullptr));
  TutorialData data = loadedTutorialData ? *loadedTutorialData : PlayerDataManager::FirstRunTutorialData();
  // Only these two flags come from the live tutorial; the rest of the record passes through as
  // stored.
  if (TutorialManager* t = tutorialManager.Get()) {
    data.isFirstLevelUp = t->isFirstLevelUp;
    data.isFirstBuyWeapon = t->isFirstBuyWeapon;
  }
  PlayerDataManager::SaveData(DataType::TutorialData, data);
}

// Waits first and then ticks, for as long as the routine lives; the decision is in
// InterstitialTick.
engine::Routine DontDestroyGameManager::InterstitialTimer() {
  while (true) {
    co_await WFS_1;
    InterstitialTick();
  }
}

// Counts up and acts once the count exceeds the interval. With an interval of 60, ticks 1 to 60
// return and the 61st goes on.
void DontDestroyGameManager::InterstitialTick() {
  ++time_count_inter;
  const int interval = max_time_delay_inter.Value();
  if (time_count_inter <= interval) return;
  if (is_player_in_combat) {
    // During combat the ad is put off briefly: 60 becomes 58, so the check comes round again on
    // the third tick.
    time_count_inter = interval - 2;
    justInCombat = true;
  } else if (justInCombat) {
    justInCombat = false;
    // The first check after combat grants a grace period instead of an ad: 60 becomes 50, and the
    // eleventh tick from here gets through if no new fight has begun.
    time_count_inter = interval - 10;
  } else {
    // Permission is granted even when the popup is held back below. The count restarts either way,
    // so a suppressed popup waits a full interval before its next chance.
    isCanShowInter = true;
    const bool backdropOpen = blackImage && blackImage->GetGameObject().ActiveSelf();
    const bool tutorialRunning = tutorialManager && tutorialManager->isTutorialing;
    if (isCanShowPopupInter && !backdropOpen && !tutorialRunning && !CreativeBuild::AdDisabled()) {
      if (engine::GameObject* popup = popup_inter.Get()) popup->SetActive(true);
    }
    time_count_inter = 0;
  }
}

// Needs the permission set by InterstitialTick, and checks the tutorial and the ad switch again
// because they may have changed since then.
void DontDestroyGameManager::ShowInter() {
  if (!isCanShowInter) return;
  if (tutorialManager && tutorialManager->isTutorialing) return;
  if (CreativeBuild::AdDisabled()) return;
  VorlagAdManager* ads = VorlagAdManager::TryGetInstance();
  TAdInter* inter = ads ? ads->interstitial.Get() : nullptr;
  if (!inter) return;
  // The callback may run after this manager is gone, so it holds a reference it can test rather
  // than a bare this.
  engine::Ref<DontDestroyGameManager> self = this;
  inter->Show(GlobalAdsPlaceName::Interstitial, [self](const AdResult& result) {
    DontDestroyGameManager* manager = self.Get();
    // Only a successful ad uses up the permission and restarts the count; after any other result
    // ShowInter can be called again at once.
    if (!manager || result.type != AdResultType::Success) return;
    manager->isCanShowInter = false;
    manager->time_count_inter = 0;
  });
}

// Adds 0.1 per wait while combat lasts and publishes whole units, cut down: 1.9 gives 1. When
// combat ends both counters return to zero, and the routine's handle is emptied last.
engine::Routine DontDestroyGameManager::CountCombatTime() {
  while (is_player_in_combat) {
    co_await WFS_01;
    temp_elapsed_time += 0.1f;
    elapsed_time = static_cast<int>(temp_elapsed_time);
  }
  temp_elapsed_time = 0.0f;
  elapsed_time = 0;
  combat_time_routine = {};
}

void DontDestroyGameManager::UpdateTextSize(engine::HorizontalLayoutGroup* horizontalLayoutGroup, engine::Text* text,
                                            float max_x, float text_size_x, float text_size_y) {
  if (!text) return;
  const float w = text->GetPreferredWidth();
  textSize = {w + text_size_x, text_size_y};
  // With 20 of padding and a max_x of 120, a text 80 wide gets a fixed box of 100, while one 110
  // wide needs 130 and is auto-sized. An exact fit of 120 also counts as auto-sized.
  const bool autoSized = max_x <= w + text_size_x;
  if (autoSized) {
    text->SetAutoSize(true);
  } else {
    text->SetAutoSize(false);
    if (engine::RectTransform* rect = text->GetRectTransform()) rect->SetSizeDelta(textSize);
  }
  // The layout group is enabled just long enough to lay out the new size; TextSizeRoutine disables
  // it a frame later.
  if (horizontalLayoutGroup) horizontalLayoutGroup->SetEnabled(true);
  StartCoroutine(TextSizeRoutine(horizontalLayoutGroup, text, autoSized));
}

// The references are taken by value and resolved after the wait, since the caller has returned by
// then and either object may have been destroyed.
engine::Routine DontDestroyGameManager::TextSizeRoutine(engine::Ref<engine::HorizontalLayoutGroup> group,
                                                        engine::Ref<engine::Text> text, bool autoSized) {
  co_await engine::NextFrame();
  // One frame later: keep the size auto-sizing reached, and lay out only once.
  // The fitted font size is read before auto-size goes off and becomes the
  // text's own size; otherwise the text would fall back to its base size and
  // overflow the box it was just fitted to.
  if (autoSized) {
    if (engine::Text* t = text.Get()) {
      if (engine::RectTransform* rect = t->GetRectTransform()) textSize = rect->GetSize();
      const float fitted = t->GetFontSize();
      t->SetAutoSize(false);
      t->SetFontSize(fitted);
    }
  }
  // Runs for fixed and auto-sized texts alike, ending the layout that UpdateTextSize switched on.
  if (engine::HorizontalLayoutGroup* g = group.Get()) g->SetEnabled(false);
}

// Does nothing when no pool is set.
void DontDestroyGameManager::SpawnRespawnEffect(const engine::Vector3& pos) {
  if (UncommonParticlePool* pool = uncommonParticlePool.Get()) pool->PlayParticleInPool(pos, 0);
}

// The strings are the names that data and bound controls use, so they must outlast member renames.
// SpawnRespawnEffect needs a position, so it is registered with a payload type and a small
// forwarding lambda.
void DontDestroyGameManager::Describe(engine::TypeBuilder<DontDestroyGameManager>& type) {
  type.Field("playerData", &DontDestroyGameManager::playerData)
      .Field("player", &DontDestroyGameManager::player)
      .Field("hit_particle_pool", &DontDestroyGameManager::hit_particle_pool)
      .Field("uncommonParticlePool", &DontDestroyGameManager::uncommonParticlePool)
      .Field("commonPreset", &DontDestroyGameManager::commonPreset)
      .Field("uncommonPreset", &DontDestroyGameManager::uncommonPreset)
      .Field("rarePreset", &DontDestroyGameManager::rarePreset)
      .Field("legendaryPreset", &DontDestroyGameManager::legendaryPreset)
      .Field("zeptat_commonPreset", &DontDestroyGameManager::zeptat_commonPreset)
      .Field("zeptat_uncommonPreset", &DontDestroyGameManager::zeptat_uncommonPreset)
      .Field("zeptat_rarePreset", &DontDestroyGameManager::zeptat_rarePreset)
      .Field("zeptat_legendaryPreset", &DontDestroyGameManager::zeptat_legendaryPreset)
      .Field("i_common", &DontDestroyGameManager::i_common)
      .Field("i_uncommon", &DontDestroyGameManager::i_uncommon)
      .Field("i_rare", &DontDestroyGameManager::i_rare)
      .Field("i_legendary", &DontDestroyGameManager::i_legendary)
      .Field("cameraDepthCapture", &DontDestroyGameManager::cameraDepthCapture)
      .Field("playerInventory", &DontDestroyGameManager::playerInventory)
      .Field("m_toggle", &DontDestroyGameManager::m_toggle)
      .Field("s_toggle", &DontDestroyGameManager::s_toggle)
      .Field("tutorialManager", &DontDestroyGameManager::tutorialManager)
      .Field("adDisabled", &DontDestroyGameManager::adDisabled)
      .Field("adRemoved", &DontDestroyGameManager::adRemoved)
      .Field("max_time_delay_inter", &DontDestroyGameManager::max_time_delay_inter)
      .Field("blackImage", &DontDestroyGameManager::blackImage)
      .Field("popup_inter", &DontDestroyGameManager::popup_inter)
      .Operation("ShowInter", &DontDestroyGameManager::ShowInter)
      .Operation("RecountInterTime", &DontDestroyGameManager::RecountInterTime)
      .Operation("SaveAllData", &DontDestroyGameManager::SaveAllData)
      .Operation("PlusPlayerCombatID", &DontDestroyGameManager::PlusPlayerCombatID)
      .OperationWith<engine::Vector3>(
          "SpawnRespawnEffect", [](DontDestroyGameManager& m, const engine::Vector3& p) { m.SpawnRespawnEffect(p); });
}

}  // namespace game
