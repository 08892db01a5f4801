#pragma once
// Reads every save-enabled shared value and collection from the save file once
// at start, then announces that local data is loaded.

#include "Vorlag/Common/PersistentSingleton.h"
#include "Vorlag/Events/BaseVariable.h"
#include "Vorlag/Events/Collection.h"
#include "Vorlag/Events/GameEventBase.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class VariablesSettings final : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<VariablesSettings>& type);
  std::vector<engine::Ref<BaseVariable>> Variables;
};

class CollectionsSettings final : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<CollectionsSettings>& type);
  std::vector<engine::Ref<BaseCollection>> Collections;
};

class SaveLoadManager final : public PersistentSingleton<SaveLoadManager> {
 public:
  static void Describe(engine::TypeBuilder<SaveLoadManager>& type);
  engine::Ref<GameEvent> eventDataLoaded;
  engine::Ref<VariablesSettings> variablesSettings;
  engine::Ref<CollectionsSettings> collectionsSettings;
  bool _initialized = false;

  void Start() override;
  void LoadAllData();
};

}  // namespace game
