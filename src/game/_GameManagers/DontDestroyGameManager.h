/*
 * Gathers session state and shared references in one component, reachable through a static
 * reference. Saving goes through SaveAllData and one private method per record, with the loaded
 * copies kept in optionals. Routines and plain counters hold the ad timing, combat time and text
 * sizing, so callers reset or advance that state through the small inline methods here.
 */
#pragma once
// The one game manager: saves the four player records on going to the
// background and on quit, runs the interstitial timer and the combat clock,
// hands out temporary item ids, and holds references other parts share.

#include "DataSaving/PlayerData.h"
#include "DataSaving/PlayerDataManager.h"
#include "HUD/BlackImageClick.h"
#include "Human/Player/PlayerCharacter.h"
#include "Inventory/ItemUIElement.h"
#include "Inventory/PlayerInventoryScreen.h"
#include "Particle/CameraDepthCapture.h"
#include "Particle/HitParticlePool.h"
#include "Particle/UncommonParticlePool.h"
#include "Sound/MusicToggle.h"
#include "Sound/SoundToggle.h"
#include "Tutorial/TutorialManager.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace game {

class DontDestroyGameManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DontDestroyGameManager>& type);
  // Empty until something assigns it, so a reader that can run early must test it before use.
  static inline engine::Ref<DontDestroyGameManager> instance;

  // Designer references.
  engine::Ref<PlayerDataManager> playerData;
  engine::Ref<PlayerCharacter> player;
  engine::Ref<HitParticlePool> hit_particle_pool;
  engine::Ref<UncommonParticlePool> uncommonParticlePool;
  std::string commonPreset, uncommonPreset, rarePreset, legendaryPreset;  // font material names
  std::string zeptat_commonPreset, zeptat_uncommonPreset, zeptat_rarePreset, zeptat_legendaryPreset;
  engine::Ref<engine::Image> i_common, i_uncommon, i_rare, i_legendary;
  engine::Ref<CameraDepthCapture> cameraDepthCapture;
  engine::Ref<PlayerInventoryScreen> playerInventory;
  engine::Ref<MusicToggle> m_toggle;
  engine::Ref<SoundToggle> s_toggle;
  engine::Ref<TutorialManager> tutorialManager;
  BoolReference adDisabled;
  BoolReference adRemoved;
  IntReference max_time_delay_inter;
  engine::Ref<BlackImageClick> blackImage;
  engine::Ref<engine::GameObject> popup_inter;

  // State.
  int Layer_Player = 0;
  bool IsRotatingZone = false;
  bool isRated = false;
  bool isLockAppOpen = false;
  // Last id handed out, not the next free one: GetNextTempUniqueID raises it before returning, so
  // from 0 the first caller gets 1, the second 2, and 0 is not issued.
  int temp_unique_id = 0;
  int player_combat_id = 0;
  bool is_player_in_combat = false;
  int elapsed_time = 0;
  float temp_elapsed_time = 0.0f;
  engine::CoroutineHandle combat_time_routine;
  engine::Vector2 textSize{0, 0};
  std::map<int, engine::Ref<ItemUIElement>> shop_items;
  std::map<int, engine::Ref<ItemUIElement>> gem_shop_items;
  // The four loaded records are optionals, so "nothing loaded" differs from a record full of
  // defaults; test has_value() before reading one.
  std::optional<PlayerData> loadedPlayerData;
  std::optional<InventoryData> loadedInventoryData;
  std::optional<SettingData> loadedSettingData;
  std::optional<TutorialData> loadedTutorialData;
  bool isCanShowInter = false;
  int time_count_inter = 0;
  bool justInCombat = false;
  // Starts true while isCanShowInter starts false. RecountInterTime leaves this flag as it is.
  bool isCanShowPopupInter = true;

  void Awake() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  void SaveAllData();
  int GetNextTempUniqueID() { return ++temp_unique_id; }
  void PlusPlayerCombatID() { ++player_combat_id; }
  engine::Routine CountCombatTime();
  void UpdateTextSize(engine::HorizontalLayoutGroup* horizontalLayoutGroup, engine::Text* text, float max_x,
                      float text_size_x, float text_size_y);
  void SpawnRespawnEffect(const engine::Vector3& pos);
  void ShowInter();
  // Clears the permission and the counter together. With only the flag cleared, a count of, say,
  // 40 would carry over into the next wait.
  void RecountInterTime() {
    isCanShowInter = false;
    time_count_inter = 0;
  }

  // The local date and time written into the player record; tests may replace it.
  static inline std::function<std::string()> LocalNowText;

 private:
  engine::Routine InterstitialTimer();
  void InterstitialTick();
  // Takes references by value where UpdateTextSize takes raw pointers: a coroutine copies its
  // parameters into its frame, so they stay valid across waits after the caller has returned.
  engine::Routine TextSizeRoutine(engine::Ref<engine::HorizontalLayoutGroup> group, engine::Ref<engine::Text> text,
                                  bool autoSized);
  void SavePlayerRecord();
  void SaveInventoryRecord();
  void SaveSettingRecord();
  void SaveTutorialRecord();

  engine::WaitForSeconds WFS_01{0.1f};
  engine::WaitForSeconds WFS_1{1.0f};
};

}  // namespace game
