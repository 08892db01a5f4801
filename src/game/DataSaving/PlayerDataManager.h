#pragma once
// Owner of the four saved player records: static whole-record reads and writes
// through the preference store, and, when the game scene is created, the
// migration of an old PlayerData and the first-run default of every record that
// is not stored yet.

#include "DataSaving/PlayerData.h"
#include "EventData/EventDataTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <optional>
#include <string>

namespace game {

class PlayerDataManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerDataManager>& type);
  // Runs its creation steps before any reader's first frame.
  static constexpr int kExecutionOrder = -900;

  enum class DataType : int32_t { PlayerData = 0, InventoryData = 1, SettingData = 2, TutorialData = 3 };
  static const char* KeyOf(DataType type);

  std::optional<PlayerData> loadedPlayerData;
  std::optional<InventoryData> loadedInventoryData;
  std::optional<SettingData> loadedSettingData;
  std::optional<TutorialData> loadedTutorialData;
  engine::Ref<EventDataLevelUpGameEvent> level_up_event;

  void Awake() override;

  static void SaveData(DataType dataType, const PlayerData& dataSaved);
  static void SaveData(DataType dataType, const InventoryData& dataSaved);
  static void SaveData(DataType dataType, const SettingData& dataSaved);
  static void SaveData(DataType dataType, const TutorialData& dataSaved);
  // None when the key is absent. A stored text that does not read as the
  // record is logged and copied aside under "<key>.corrupt" before it reads
  // as none, so first-run defaults never replace it without a copy.
  static std::optional<PlayerData> ReadData(DataType dataType, const PlayerData* loadedData);
  static std::optional<InventoryData> ReadData(DataType dataType, const InventoryData* loadedData);
  static std::optional<SettingData> ReadData(DataType dataType, const SettingData* loadedData);
  static std::optional<TutorialData> ReadData(DataType dataType, const TutorialData* loadedData);

  void UpdateArrayPhaseTwo();
  void GenerateFirstTimeJoin();

  static PlayerData FirstRunPlayerData();
  static InventoryData FirstRunInventoryData();
  static SettingData FirstRunSettingData();
  static TutorialData FirstRunTutorialData();
  static const std::vector<std::string>& FirstRunWeaponIds();
};

}  // namespace game
